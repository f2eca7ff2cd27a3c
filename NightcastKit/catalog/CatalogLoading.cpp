#include "NightcastKit/catalog/Catalog.h"
#include "NightcastSupport/ResourceBundle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <malloc.h>
#include <mutex>
#include <optional>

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
    if (file.error() != QFileDevice::NoError)
        return prefix + file.errorString();

    auto decoded = decode(bytes);
    if (const QString* error = std::get_if<QString>(&decoded))
        return prefix + *error;
    return decoded;
}

namespace {

std::variant<Catalog, QString> loadBundled()
{
    auto loaded = Catalog::load(NightcastSupport::ResourceBundle::searchPlaces());
    // The JSON document's memory is free now; on a worker it would stay in that thread's own heap arena,
    // where the windows never reuse it.
    malloc_trim(0);
    return loaded;
}

struct Prefetch
{
    std::mutex mutex;
    std::optional<QFuture<std::variant<Catalog, QString>>> loading; // started at most once
};

Prefetch& prefetch()
{
    static Prefetch instance;
    return instance;
}

Catalog loadBundledOrStop()
{
    std::optional<QFuture<std::variant<Catalog, QString>>> loading;
    {
        const std::lock_guard lock(prefetch().mutex);
        loading = prefetch().loading;
    }
    auto loaded = loading ? loading->result() : loadBundled();
    if (const QString* message = std::get_if<QString>(&loaded))
        qFatal("%s", qUtf8Printable(*message));
    return std::get<Catalog>(std::move(loaded));
}

} // namespace

void Catalog::prefetchBundled()
{
    const std::lock_guard lock(prefetch().mutex);
    // A pool of its own, not the global one: the programs read their command line with a core
    // application object that is gone again before the toolkit starts, and the global pool goes with it.
    static QThreadPool* const pool = new QThreadPool;
    if (!prefetch().loading) {
        prefetch().loading = QtConcurrent::run(pool, loadBundled);
        // A program that ends before the read does (a second launch that hands over and quits) waits for it
        // as its application object goes: left running into the process's exit, it would decode on while
        // exit tears down what it uses.
        qAddPostRoutine([] { pool->waitForDone(); });
    }
}

bool Catalog::isPrefetching()
{
    const std::lock_guard lock(prefetch().mutex);
    return prefetch().loading && !prefetch().loading->isFinished();
}

const Catalog& Catalog::bundled()
{
    static const Catalog catalog = loadBundledOrStop();
    return catalog;
}

} // namespace NightcastKit
