// The built nightcast-chart-server as a client meets it: started on a free port with TLS, trusted through
// NIGHTCAST_EXTRA_CA alone.
#include "NightcastKit/chart/ChartService.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastKit::ChartError;
using NightcastKit::ChartService;

// Runs the chart server as a separate process and meets it over real connections. In the tests
// that start it through the helper, the server comes up first, because its port and certificate
// path are read from it afterwards; the environment is then set from them, and only after that is
// a chart fetched. `settle` turns each fetch into an outcome holding a value or an error. No
// server is shared: each test makes its own, which ends with the scope it was made in.
class TestChartServerProcess : public QObject
{
    Q_OBJECT

private slots:
    void servesChartsOverTls();
    void faultsAndVersionTextFromTheCommandLine();
    void certificateGoesWhenTheServerStops();
    void refusesABadPort();
    void staysResponsiveBehindIdleConnections();
};

void TestChartServerProcess::servesChartsOverTls()
{
    ChartServerProcess server;
    QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
    QVERIFY(QFile::exists(server.certificatePath()));
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", server.hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8()}};
    QNetworkAccessManager manager;
    const ChartService service(&manager);

    const auto first = settle(service.fetchChart(u"Minneapolis"_s));
    QVERIFY2(first.value, "the download failed");
    QBuffer buffer;
    buffer.setData(first.value->data);
    // No format is named, so the reader detects it from the bytes. A picture that fails to decode
    // comes back null with size 0x0, so the size check below catches that too.
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.read().size(), QSize(1242, 292));

    const auto second = settle(service.fetchChart(u"Minneapolis"_s));
    QVERIFY(second.value);
    // Both fetches must reach the server, so the second is not answered from the first's data. The
    // request is given only up to `t=`, leaving out that parameter's value.
    QTRY_COMPARE(server.requestCount(u"/csk/getcsk.php?id=Minneapolis&t="_s), 2);
}

void TestChartServerProcess::faultsAndVersionTextFromTheCommandLine()
{
    QTemporaryDir dir;
    const QString faults = dir.filePath(u"faults.json"_s);
    QFile file(faults);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"Broken": {"status": 404}})");
    // Closed before the server starts, so the buffered JSON is on disk when the other process
    // reads it.
    file.close();

    ChartServerProcess server;
    QVERIFY2(
        server.start({u"--tls"_s, u"--faults"_s, faults, u"--version-text"_s, u"version: 9.9\nbuild: 3\n"_s}),
        qPrintable(server.errorText()));
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", server.hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8()}};
    QNetworkAccessManager manager;
    const auto broken = settle(ChartService(&manager).fetchChart(u"Broken"_s));
    QCOMPARE(broken.errorAs<ChartError>(), std::optional(ChartError::badStatus(404)));

    QNetworkRequest request(
        QUrl(u"https://"_s + server.hostAndPort() + u"/larkspur/owlcrest/app/version.txt"_s));
    // This request bypasses ChartService, so it carries its own trust: setCaCertificates replaces
    // the list, leaving the server's certificate as the sole authority.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(server.certificatePath()));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = manager.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("version: 9.9\nbuild: 3\n"));
    delete reply;
}

void TestChartServerProcess::certificateGoesWhenTheServerStops()
{
    QString certificate;
    {
        ChartServerProcess server;
        QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
        // Copied out of the block, as the server object is gone when the path is checked again.
        certificate = server.certificatePath();
        QVERIFY(QFile::exists(certificate));
    } // stopped with SIGTERM
    QVERIFY(!QFile::exists(certificate));
}

void TestChartServerProcess::refusesABadPort()
{
    QProcess process;
    // Ports end at 65535, so 70000 is out of range. A program that could not be started fails at
    // waitForFinished, not at the exit code.
    process.start(ChartServerProcess::executable(), {u"--port"_s, u"70000"_s});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("--port"));
}

void TestChartServerProcess::staysResponsiveBehindIdleConnections()
{
    ChartServerProcess server;
    QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
    // Connections that never begin their TLS handshake, as a stalled or hostile client leaves them.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Only the TCP connection is awaited. The vector keeps all 100 sockets open during the fetch;
    // handled one at a time at 5 s each, they would hold it up for 500 s.
    for (int i = 0; i < 100; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket->waitForConnected(5000));
        idle.push_back(std::move(socket));
    }
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", server.hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8()}};
    QNetworkAccessManager manager;
    // Well inside the 5 s each idle handshake may wait, so a server queueing behind them fails here.
    const auto outcome = settle(ChartService(&manager, 3000).fetchChart(u"Minneapolis"_s), 10000);
    // An exception means the fetch itself failed; neither value nor exception means `settle` gave
    // up waiting first.
    QVERIFY2(outcome.value, outcome.exception ? "the download failed" : "no answer");
}

QTEST_GUILESS_MAIN(TestChartServerProcess)
#include "tst_chartserverprocess.moc"
