// nightcast-chart-server: a local stand-in for the chart service, for demos, tests and benchmarks.
// Listens on 127.0.0.1 only; prints the port on the first line of standard output (and, with --tls, the
// certificate's path on the second), and one line per request on standard error.
#include "tools/chart-server/ChartServer.h"
#include "tools/chart-server/SelfSignedCertificate.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int maxWaitingConnections = 4096;
}
using NightcastChartServer::ChartServer;

namespace {

// Because this never returns, callers need no else branch: after a failed check, main() can use
// the value as present.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "nightcast-chart-server: %s\n", qPrintable(message));
    std::exit(1);
}

// Ends the event loop on SIGINT or SIGTERM, so the certificate's folder is removed on the way out.
void quitOnTerminationSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The signals must be blocked for signalfd to receive them, since otherwise their default
    // action ends the process at once. If blocking fails, that default action is what remains.
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0)
        return;
    const int fd = signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
    // This runs from the event loop and not inside a signal handler, so calling into Qt is
    // allowed. The descriptor is never read, because the first signal already ends the loop.
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { QCoreApplication::quit(); });
}

std::optional<QSize> parseSize(const QString& text)
{
    // "1242x292" gives two parts; "1242" gives one and "1x2x3" three, and both are refused. An
    // empty part as in "x292" fails in toInt() instead.
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return std::nullopt;
    bool okWidth = false, okHeight = false;
    const QSize size(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
    if (!okWidth || !okHeight || size.width() < 100 || size.height() < 50 || size.width() > 8000 ||
        size.height() > 4000)
        return std::nullopt;
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    // The server draws charts but shows no window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the variable has to be
    // set before it. Drawing text on an image needs QGuiApplication; QCoreApplication would not
    // do.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"nightcast-chart-server"_s);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(PROJECT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"A local stand-in for the chart service and the product site, listening on 127.0.0.1 only."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on; 0 picks a free one."_s, u"N"_s,
                                        u"8443"_s);
    const QCommandLineOption tlsOption(u"tls"_s,
                                       u"Serve HTTPS with a new self-signed certificate for 127.0.0.1 and "
                                       u"localhost; its path is printed on the second line."_s);
    const QCommandLineOption faultsOption(u"faults"_s,
                                          u"JSON file of per-key faults, read again on change."_s, u"FILE"_s);
    const QCommandLineOption versionTextOption(u"version-text"_s,
                                               u"Contents of every .../version.txt served."_s, u"TEXT"_s);
    const QCommandLineOption sizeOption(u"size"_s, u"Chart size in pixels (default 1242x292)."_s, u"WxH"_s);
    parser.addOptions({portOption, tlsOption, faultsOption, versionTextOption, sizeOption});
    // process() ends the program itself for --help, --version and unknown options, so the code
    // below sees only a well-formed command line.
    parser.process(app);

    ChartServer::Options options;
    if (parser.isSet(faultsOption))
        options.faultsPath = QDir::current().absoluteFilePath(parser.value(faultsOption));
    if (parser.isSet(versionTextOption))
        options.versionText = parser.value(versionTextOption).toUtf8();
    if (parser.isSet(sizeOption)) {
        const auto size = parseSize(parser.value(sizeOption));
        if (!size)
            fail(u"--size wants WxH between 100x50 and 8000x4000"_s);
        options.chartSize = *size;
    }
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is checked before the cast to quint16 below, where 65536 would wrap to 0 and
    // silently pick a free port.
    if (!portOk || port > 65535)
        fail(u"--port wants a number from 0 to 65535"_s);

    ChartServer server(options);
    // Connected before listen(), so even the first request is logged.
    QObject::connect(&server, &ChartServer::requestLogged, [](const QString& line) {
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    });

    // Lives in main()'s own scope because the certificate's path is given to clients: the folder
    // must last until the event loop ends, and the destructor then removes it. Whether it could be
    // made matters only with --tls.
    QTemporaryDir certificateDir(QDir::tempPath() + u"/nightcast-chart-server-XXXXXX"_s);
    QString certificatePath;
    if (parser.isSet(tlsOption)) {
        if (!certificateDir.isValid())
            fail(u"cannot make a folder for the certificate: "_s + certificateDir.errorString());
        auto made = NightcastChartServer::SelfSignedCertificate::create(certificateDir.path());
        if (auto* problem = std::get_if<QString>(&made))
            fail(*problem);
        const auto& certificate = std::get<NightcastChartServer::SelfSignedCertificate>(made);
        // Set before listen(), so the port speaks TLS from its first connection.
        server.sslSetup(certificate.certificate, certificate.key);
        // The path is copied out because `made` ends with this block, while the path is printed
        // after listening has succeeded.
        certificatePath = certificate.certificatePath;
    }

    // Returns the port really in use, or 0 on failure. A request for port 0 is therefore not
    // mistaken for a failure, since success reports the port that was picked.
    const quint16 listening = server.listen(QHostAddress::LocalHost, quint16(port));
    if (listening == 0)
        fail(u"cannot listen on 127.0.0.1:"_s + QString::number(port));
    // Qt stops accepting once 30 connections wait, and a TLS connection that never says hello waits out
    // its handshake time; a handful of idle clients must not lock everyone else out.
    for (QTcpServer* listener : server.servers())
        listener->setMaxPendingConnections(maxWaitingConnections);
    // Done before the port is printed, so a script may send SIGTERM as soon as it has read the
    // port. A signal that arrives before exec() waits in the descriptor until the loop starts.
    quitOnTerminationSignals();

    std::printf("%u\n", unsigned(listening));
    if (!certificatePath.isEmpty())
        std::printf("%s\n", certificatePath.toUtf8().constData());
    // Standard output is buffered in full when it goes to a pipe, and exec() blocks, so without
    // the flush a waiting script would not see the port.
    std::fflush(stdout);
    return app.exec();
}
