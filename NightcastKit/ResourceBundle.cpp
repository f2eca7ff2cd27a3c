/*
 * Finds a resource folder by trying places in order, the places being worked out from the running
 * executable's path and from build settings.
 */
#include "NightcastKit/ResourceBundle.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace NightcastKit::ResourceBundle {

namespace {

// Works before (and without) a QCoreApplication, unlike QCoreApplication::applicationDirPath().
QString executableDir()
{
    // Resolves the link to the real file and cuts off the last path part, so /usr/bin/app gives
    // /usr/bin.
    return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

QStringList searchPlaces()
{
    const QString exeDir = executableDir();
    QStringList places;
    places << QDir::cleanPath(exeDir + u"/../"_s + QString::fromUtf8(NIGHTCAST_DATA_SUBDIR));
#ifdef NIGHTCAST_BUILD_DATA_DIR
    places << QString::fromUtf8(NIGHTCAST_BUILD_DATA_DIR);
#endif
    places << exeDir;
    return places;
}

std::optional<QString> locate(const QString& bundleName, const QStringList& places)
{
    for (const QString& place : places) {
        const QString candidate = place + QLatin1Char('/') + bundleName;
        // A plain file of that name does not count; the search goes on to the next place.
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return std::nullopt;
}

} // namespace NightcastKit::ResourceBundle
