#pragma once

// Shared helpers for the test suites (library NightcastTestSupport):
//
//   testCertificate()    a self-signed certificate for 127.0.0.1/localhost, made once per test process
//   HttpsEndpoint        an in-test HTTPS (or HTTP) server on 127.0.0.1 that answers every request with
//                        whatever the test set: any status, headers or none, a body, a delay, a dropped
//                        connection, a trickle; it records the requests it saw
//   ChartServerProcess   the built nightcast-chart-server started on a free port, with its certificate
//                        path and request log; it ends with the test however the test ends
//                        (ChildProcesses.h)
//   ScopedEnvironment    sets environment variables for one test and restores them afterwards
//   pngBytes()           a PNG fixture of a given size that declares a given resolution
//   FakeClock            a settable clock for code that takes a std::function<QDateTime()>
//   settle()             (Coroutines.h) runs a coroutine to its end, with its result or exception
//
// Everything listens on 127.0.0.1 only.

#include "tools/chart-server/ConnectionEnd.h"
#include "tools/chart-server/HttpAnswer.h"
#include "tools/chart-server/SelfSignedCertificate.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace NightcastTest {

// Made in a temporary folder the first time it is asked for; stops the test when openssl fails.
const NightcastChartServer::SelfSignedCertificate& testCertificate();

// What HttpsEndpoint answers.
struct EndpointReply
{
    NightcastChartServer::HttpAnswer answer;
    int delayMs = 0;
    bool drop = false; // close the connection without answering
    int trickleMs = 0; // when set, the answer goes out one byte at a time, this far apart
    // When set, these bytes go out as they stand instead of the answer, for what an HTTP server would never
    // send.
    QByteArray raw = {};
    // When set, `filler` follows again and again as fast as the client reads, until this many bytes in
    // all have been handed to the socket or the client closed it.
    qint64 streamBytes = 0;
    QByteArray filler = "#";
    // How a lengthless answer (answer.lengthless or raw) is ended once it has been written.
    NightcastChartServer::ConnectionEnd end = NightcastChartServer::ConnectionEnd::tcpClose;
};

class HttpsEndpoint : public QAbstractHttpServer
{
    Q_OBJECT

public:
    enum class Transport
    {
        tls,
        plain,
    };

    // TLS uses testCertificate() unless another certificate and key are given.
    explicit HttpsEndpoint(Transport transport = Transport::tls, QObject* parent = nullptr);
    HttpsEndpoint(const QSslCertificate& certificate, const QSslKey& key, QObject* parent = nullptr);

    // Listens on 127.0.0.1 on a free port; false when that failed.
    bool start();
    quint16 port() const { return m_port; }
    // "127.0.0.1:<port>", as NIGHTCAST_CHART_HOST wants it.
    QString hostAndPort() const;

    // The answer to every request from now on (default: 200, text/plain, "ok").
    void setReply(EndpointReply reply) { m_reply = std::move(reply); }
    // "<METHOD> <path?query>" of every request so far, oldest first.
    const QStringList& requests() const { return m_requests; }
    // Bytes handed to sockets so far for answers with `streamBytes`.
    qint64 bytesStreamed() const { return *m_streamed; }

signals:
    void requestSeen(const QString& request);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    EndpointReply m_reply;
    QStringList m_requests;
    quint16 m_port = 0;
    std::shared_ptr<qint64> m_streamed = std::make_shared<qint64>(0);
};

// The nightcast-chart-server of this build tree, started with `--port 0` and the given arguments.
class ChartServerProcess
{
public:
    ChartServerProcess();
    ~ChartServerProcess();

    // Starts the server and waits for its port (and, with --tls, its certificate path); false with
    // errorText() set when it did not come up.
    bool start(const QStringList& arguments = {});
    quint16 port() const { return m_port; }
    QString hostAndPort() const;
    // Empty unless started with --tls.
    const QString& certificatePath() const { return m_certificatePath; }
    const QString& errorText() const { return m_error; }
    qint64 processId() const { return m_process ? m_process->processId() : 0; }

    // The request lines it logged so far (reads what has arrived on its standard error).
    QStringList requestLog();
    // How many logged requests have a path (with query) that starts with `prefix`.
    int requestCount(const QString& prefix);
    // The chart it last served for `siteKey` with status 200, downloaded again over the same path and
    // trust as the programs use; null when it served none or the download failed.
    QImage lastChart(const QString& siteKey);
    // The chart it serves for `siteKey` in the cache-bust slot `slot` (the server draws each slot afresh),
    // downloaded as lastChart() does; null when the download failed. The download is logged as any request.
    QImage chart(const QString& siteKey, qint64 slot);

    static QString executable();

private:
    QImage download(const QString& path);

    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_certificatePath;
    QString m_error;
    QByteArray m_stderr;
};

// Sets (or, with a none value, unsets) environment variables until it goes out of scope.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<QByteArray>>> values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QHash<QByteArray, std::optional<QByteArray>> m_saved;
};

// A PNG of `size` pixels filled with `colour`, whose header declares `dotsPerInch`.
QByteArray pngBytes(QSize size, int dotsPerInch = 72, QColor colour = QColor(0, 63, 127));

class FakeClock
{
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2025, 6, 1), QTime(21, 0), Qt::UTC))
        : m_now(std::make_shared<QDateTime>(std::move(now)))
    {}
    QDateTime now() const { return *m_now; }
    void set(const QDateTime& now) { *m_now = now; }
    void advance(double seconds) { *m_now = m_now->addMSecs(qint64(seconds * 1000)); }
    // A clock function that follows this clock (also after set/advance).
    std::function<QDateTime()> function() const
    {
        return [now = m_now] { return *now; };
    }

private:
    std::shared_ptr<QDateTime> m_now;
};

} // namespace NightcastTest
