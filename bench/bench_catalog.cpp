// Loading the shipped catalog, and the lookups the windows, the widget's site query and the nearest-site
// finder make on it.
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/catalog/Geo.h"
#include "NightcastSupport/ResourceBundle.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

using namespace NightcastKit;

namespace {

QByteArray shippedJson()
{
    const auto bundle = NightcastSupport::ResourceBundle::locate(u"NightcastKit_NightcastKit.bundle"_s);
    QFile file(bundle.value_or(QString()) + u"/catalog.json"_s);
    if (!bundle || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the shipped catalog.json is not in the build tree\n");
        std::exit(EXIT_FAILURE);
    }
    return file.readAll();
}

void decodeShippedCatalog(benchmark::State& state)
{
    const QByteArray json = shippedJson();
    for (auto _ : state) {
        auto decoded = Catalog::decode(json);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(decodeShippedCatalog)->Unit(benchmark::kMillisecond);

// Decoding alone, as a process pays it: it never releases its catalog, so here the catalogs are released
// with the clock stopped.
void decodeShippedCatalogWithoutRelease(benchmark::State& state)
{
    const QByteArray json = shippedJson();
    std::vector<std::variant<Catalog, QString>> decoded;
    decoded.reserve(8);
    for (auto _ : state) {
        decoded.push_back(Catalog::decode(json));
        if (decoded.size() == 8) {
            state.PauseTiming();
            decoded.clear();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(decodeShippedCatalogWithoutRelease)->Unit(benchmark::kMillisecond);

void locationForKey(benchmark::State& state)
{
    const Catalog& catalog = Catalog::bundled();
    const QString key = u"Minneapolis"_s;
    for (auto _ : state) {
        auto location = catalog.location(key);
        benchmark::DoNotOptimize(location);
    }
}
BENCHMARK(locationForKey);

void search(benchmark::State& state, const char* query)
{
    const Catalog& catalog = Catalog::bundled();
    const QString text = QString::fromUtf8(query);
    qsizetype found = 0;
    for (auto _ : state) {
        auto result = catalog.search(text, 40);
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["results"] = double(found);
}
BENCHMARK_CAPTURE(search, oneTerm, "spring")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, twoTerms, "spring minnesota")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, noMatch, "qzxv")->Unit(benchmark::kMicrosecond);
// Queries that match only once accents are folded or through an alternate name, and one that has both
// exact and folded matches.
BENCHMARK_CAPTURE(search, foldedRegion, "wurttemberg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, alternateName, "cologne")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, exactAndFolded, "montreal")->Unit(benchmark::kMicrosecond);

// The folded texts are built on the first search of a process; this is that search.
void firstSearchOfAProcess(benchmark::State& state)
{
    const QByteArray json = shippedJson();
    for (auto _ : state) {
        state.PauseTiming();
        auto decoded = Catalog::decode(json);
        const Catalog& catalog = std::get<Catalog>(decoded);
        state.ResumeTiming();
        auto result = catalog.search(u"cologne"_s, 40);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(firstSearchOfAProcess)->Unit(benchmark::kMillisecond);

void nearestOne(benchmark::State& state)
{
    const Catalog& catalog = Catalog::bundled();
    for (auto _ : state) {
        auto nearest = catalog.nearest(44.95, -93.1, 1);
        benchmark::DoNotOptimize(nearest);
    }
    state.counters["located"] = double(catalog.located().size());
}
BENCHMARK(nearestOne)->Unit(benchmark::kMicrosecond);

// A position in the South Pacific, thousands of kilometres from every site, where far fewer sites can be
// passed over without working out their distance than near one.
void nearestOneFarFromSites(benchmark::State& state)
{
    const Catalog& catalog = Catalog::bundled();
    for (auto _ : state) {
        auto nearest = catalog.nearest(-40.0, -120.0, 1);
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(nearestOneFarFromSites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
