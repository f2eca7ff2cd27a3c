// Importing own sites from a catalog file, at several sizes up to the cap, and the pieces it is made of:
// merging the imported sites into the stored ones (also far past the cap, to show how it grows) and
// reading the stored list, which every process does whenever the shared store changes.
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSites.h"
#include "NightcastKit/sites/OwnSitesStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace NightcastKit;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::exit(EXIT_FAILURE);
    }
    return dir;
}

OwnSite site(qsizetype i, const QString& prefix = u"Own"_s)
{
    return OwnSite{.key = prefix + QString::number(i),
                   .name = u"Own site number "_s + QString::number(i),
                   .region = u"Region "_s + QString::number(i % 50),
                   .lat = double(i % 180) - 89.5,
                   .lon = double(i % 360) - 179.5,
                   .units = Units::metric};
}

QList<OwnSite> sites(qsizetype count, const QString& prefix = u"Own"_s)
{
    QList<OwnSite> list;
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        list.append(site(i, prefix));
    return list;
}

// A catalog file of `count` sites in fifty regions of one country.
QString catalogFile(qsizetype count)
{
    const QString path = scratch().filePath(u"catalog-%1.json"_s.arg(count));
    if (QFile::exists(path))
        return path;
    QJsonArray regions;
    for (int r = 0; r < 50; ++r) {
        QJsonArray list;
        for (qsizetype i = r; i < count; i += 50) {
            const OwnSite own = site(i, u"File"_s);
            list.append(QJsonObject{
                {u"key"_s, own.key}, {u"name"_s, own.name}, {u"lat"_s, *own.lat}, {u"lon"_s, *own.lon}});
        }
        regions.append(QJsonObject{
            {u"name"_s, u"Region %1"_s.arg(r)}, {u"slug"_s, u"r%1"_s.arg(r)}, {u"sites"_s, list}});
    }
    const QJsonObject catalog{{u"generated"_s, u"bench"_s},
                              {u"countries"_s, QJsonArray{QJsonObject{{u"name"_s, u"Benchland"_s},
                                                                      {u"units"_s, u"metric"_s},
                                                                      {u"regions"_s, regions}}}}};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(catalog).toJson()) < 0) {
        std::fprintf(stderr, "the catalog file could not be written\n");
        std::exit(EXIT_FAILURE);
    }
    return path;
}

QSettings& store()
{
    static QSettings settings(scratch().filePath(u"shared.conf"_s), QSettings::IniFormat);
    return settings;
}

// A file of `range(0)` sites into an empty store: read, checked, merged and written.
void importIntoEmptyStore(benchmark::State& state)
{
    const QString path = catalogFile(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        store().remove(SettingsKeys::ownSites);
        store().sync();
        state.ResumeTiming();
        const auto result = OwnSitesStore::importCatalogFile(store(), path);
        if (result.error)
            state.SkipWithError(qPrintable(*result.error));
    }
}
BENCHMARK(importIntoEmptyStore)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same file again over what the last import left: every site takes the place of one stored.
void importReplacingEverySite(benchmark::State& state)
{
    const QString path = catalogFile(state.range(0));
    store().remove(SettingsKeys::ownSites);
    OwnSitesStore::importCatalogFile(store(), path);
    for (auto _ : state) {
        const auto result = OwnSitesStore::importCatalogFile(store(), path);
        if (result.error)
            state.SkipWithError(qPrintable(*result.error));
    }
}
BENCHMARK(importReplacingEverySite)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Merging alone, half of the imported sites replacing stored ones; past the cap as well.
void mergeLists(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    const QList<OwnSite> current = sites(count);
    QList<OwnSite> imported = sites(count / 2);
    imported.append(sites(count / 2, u"New"_s));
    for (auto _ : state) {
        auto merged = OwnSites::merging(current, imported);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(mergeLists)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

// One read of a store holding `range(0)` sites.
void readStore(benchmark::State& state)
{
    OwnSitesStore::write(store(), sites(state.range(0)));
    for (auto _ : state) {
        auto stored = OwnSitesStore::read(store());
        benchmark::DoNotOptimize(stored);
    }
    state.counters["storeBytes"] = double(store().value(SettingsKeys::ownSites).toString().toUtf8().size());
}
BENCHMARK(readStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
