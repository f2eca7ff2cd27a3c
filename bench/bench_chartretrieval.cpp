// The chart model's load step when the chart is cached, and a chart's download and decoding over loopback
// TLS from the local chart service.
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"
#include "tools/chart-server/ForecastChart.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

const QString siteKey = u"Minneapolis"_s;

ChartImage freshChart()
{
    const qint64 slot = Starvault::cacheBustValue(QDateTime::currentDateTimeUtc());
    return ChartImage{NightcastChartServer::chartPng(siteKey, slot), QDateTime::currentDateTimeUtc()};
}

// A window's step when its chart is cached and already shown: the path every refresh of an open window
// takes while the chart is fresh.
void cacheHitStepOfTheChartShown(benchmark::State& state)
{
    chartCache().insert(siteKey, freshChart());
    ChartModel model;
    NightcastTest::settle(model.load(siteKey, 24));
    for (auto _ : state) {
        auto step = model.load(siteKey, 24);
        benchmark::DoNotOptimize(step.isReady());
    }
}
BENCHMARK(cacheHitStepOfTheChartShown)->Unit(benchmark::kMicrosecond);

// A new window on a cached site: the step decodes the cached bytes and remembers the size.
void cacheHitStepOfANewWindow(benchmark::State& state)
{
    chartCache().insert(siteKey, freshChart());
    for (auto _ : state) {
        ChartModel model;
        auto step = model.load(siteKey, 24);
        benchmark::DoNotOptimize(step.isReady());
    }
}
BENCHMARK(cacheHitStepOfANewWindow)->Unit(benchmark::kMicrosecond);

// Decoding alone, for comparison with the steps above and below.
void decodeChart(benchmark::State& state)
{
    const QByteArray png = freshChart().data;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(png);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(decodeChart)->Unit(benchmark::kMicrosecond);

void fetchAndDecode(benchmark::State& state, bool newConnection)
{
    QNetworkAccessManager shared;
    // The server draws each slot's chart once; that first request is not what is measured.
    NightcastTest::settle(ChartService(&shared).fetchChart(siteKey));
    for (auto _ : state) {
        std::unique_ptr<QNetworkAccessManager> own;
        if (newConnection)
            own = std::make_unique<QNetworkAccessManager>();
        const ChartService service(newConnection ? own.get() : &shared);
        const auto fetched = NightcastTest::settle(service.fetchChart(siteKey));
        if (!fetched.value) {
            state.SkipWithError("the download failed");
            break;
        }
        QBuffer buffer;
        buffer.setData(fetched.value->data);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        if (image.size() != NightcastChartServer::defaultChartSize) {
            state.SkipWithError("the chart did not decode");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Over a kept-alive connection, as successive refreshes within Qt's connection cache time go.
void fetchAndDecodeWarmConnection(benchmark::State& state)
{
    fetchAndDecode(state, false);
}
BENCHMARK(fetchAndDecodeWarmConnection)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// With a TLS handshake each time, as a refresh hours after the last one goes.
void fetchAndDecodeNewConnection(benchmark::State& state)
{
    fetchAndDecode(state, true);
}
BENCHMARK(fetchAndDecodeNewConnection)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // The model writes the remembered chart size; keep it out of the user's settings.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    NightcastTest::ChartServerProcess chartServer;
    if (!chartServer.start({u"--tls"_s})) {
        std::fprintf(stderr, "the chart server did not start: %s\n", qPrintable(chartServer.errorText()));
        return 1;
    }
    qputenv("NIGHTCAST_CHART_HOST", chartServer.hostAndPort().toUtf8());
    qputenv("NIGHTCAST_EXTRA_CA", chartServer.certificatePath().toUtf8());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
