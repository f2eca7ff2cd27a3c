/*
 * Finds the resource bundle, reads catalog.json from it and hands the bytes to decode, giving
 * either a Catalog or a message that tells which step failed. bundled() builds on load(): it reads
 * the catalog once, stops the process on failure, and shares the one result.
 */
#include "NightcastKit/Catalog.h"
#include "NightcastSupport/ResourceBundle.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace NightcastKit {

std::variant<Catalog, QString> Catalog::load(const QStringList& places)
{
    const auto bundle =
        NightcastSupport::ResourceBundle::locate(u"NightcastKit_NightcastKit.bundle"_s, places);
    if (!bundle)
        return u"unable to find bundle named NightcastKit_NightcastKit"_s;

    QFile file(*bundle + u"/catalog.json"_s);
    if (!file.exists())
        return u"catalog.json is missing from NightcastKit resources"_s;

    const QString prefix = u"catalog.json could not be decoded: "_s;
    if (!file.open(QIODevice::ReadOnly))
        return prefix + file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it got when a read fails partway, so the error state is what
    // tells a cut-off text from a whole one.
    if (file.error() != QFileDevice::NoError)
        return prefix + file.errorString();

    auto decoded = decode(bytes);
    if (const QString* error = std::get_if<QString>(&decoded))
        return prefix + *error;
    return decoded;
}

namespace {

Catalog loadBundledOrStop()
{
    auto loaded = Catalog::load(NightcastSupport::ResourceBundle::searchPlaces());
    if (const QString* message = std::get_if<QString>(&loaded))
        qFatal("%s", qUtf8Printable(*message));
    return std::get<Catalog>(std::move(loaded));
}

} // namespace

const Catalog& Catalog::bundled()
{
    // Initialised once, even when several threads make the first call together.
    static const Catalog catalog = loadBundledOrStop();
    return catalog;
}

} // namespace NightcastKit
