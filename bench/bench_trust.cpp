// The TLS settings a transfer needs when NIGHTCAST_EXTRA_CA adds a certificate: what the first transfer's
// caller pays now (the system's roots stay looked up on demand), what listing every system root beside
// the extra one would cost, and the cost of each later transfer. The first-call figures are one sample per
// run (the settings are built once per process): run it a few times.
#include "NightcastSupport/Trust.h"
#include "tests/support/Coroutines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace NightcastSupport;
using namespace Qt::StringLiterals;

namespace {

// The caller's time in preload() and its first request for a configuration right after (the programs
// preload as soon as their application object exists); and, as a counter, how long the settings took to
// be ready on the worker.
void firstConfigurationOnTheCallersThread(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer sinceStart;
        sinceStart.start();
        Trust::preload();
        auto task = Trust::configurationWhenReady();
        state.SetIterationTime(sinceStart.nsecsElapsed() / 1e9);
        const auto settled = NightcastTest::settle(std::move(task));
        state.counters["ready_ms"] = sinceStart.nsecsElapsed() / 1e6;
        state.counters["trusted_roots"] = double(settled.value ? settled.value->caCertificates().size() : 0);
    }
}
BENCHMARK(firstConfigurationOnTheCallersThread)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a list of every system root beside the extra one costs: each read and decoded on the spot.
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
    // Made with the openssl command, so that the TLS library is first loaded inside the first benchmark,
    // as it is in the programs.
    QTemporaryDir folder;
    const QString certificate = folder.filePath(u"cert.pem"_s);
    if (QProcess::execute(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                                         u"ec_paramgen_curve:P-256"_s, u"-nodes"_s, u"-subj"_s,
                                         u"/CN=127.0.0.1"_s, u"-days"_s, u"1"_s, u"-keyout"_s,
                                         folder.filePath(u"key.pem"_s), u"-out"_s, certificate}) != 0) {
        std::fprintf(stderr, "openssl could not make a certificate\n");
        return 1;
    }
    qputenv("NIGHTCAST_EXTRA_CA", certificate.toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
