// The trusted roots a transfer needs when NIGHTCAST_EXTRA_CA adds a certificate: what the first
// transfer's caller used to pay on its own thread, what it pays now, and the cost of each later transfer.
// The first-call figures are one sample per run (the roots are read once per process): run it a few times.
#include "NightcastSupport/Trust.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <benchmark/benchmark.h>

using namespace NightcastSupport;

namespace {

// The caller's time in its first request for a configuration, with the roots' reading started (as the
// programs start it at main) just before; and, as a counter, how long the roots took on the worker.
void firstConfigurationOnTheCallersThread(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer sinceStart;
        sinceStart.start();
        Trust::preload();
        QElapsedTimer caller;
        caller.start();
        auto task = Trust::configurationWhenReady();
        state.SetIterationTime(caller.nsecsElapsed() / 1e9);
        const auto settled = NightcastTest::settle(std::move(task));
        state.counters["roots_ready_ms"] = sinceStart.nsecsElapsed() / 1e6;
        state.counters["trusted_roots"] = double(settled.value ? settled.value->caCertificates().size() : 0);
    }
}
BENCHMARK(firstConfigurationOnTheCallersThread)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the first request cost its caller before: every system root read on the spot, then the list set.
void firstConfigurationReadOnTheSpot(benchmark::State& state)
{
    const QList<QSslCertificate> extra =
        QSslCertificate::fromPath(qEnvironmentVariable("NIGHTCAST_EXTRA_CA"), QSsl::Pem);
    for (auto _ : state) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        benchmark::DoNotOptimize(configuration);
        state.counters["trusted_roots"] = double(configuration.caCertificates().size());
    }
}
BENCHMARK(firstConfigurationReadOnTheSpot)->Unit(benchmark::kMillisecond);

// Every later request, once the roots are read.
void laterConfiguration(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Trust::configuration());
}
BENCHMARK(laterConfiguration)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("NIGHTCAST_EXTRA_CA", NightcastTest::testCertificate().certificatePath.toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
