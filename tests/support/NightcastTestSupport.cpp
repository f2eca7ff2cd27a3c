/*
 * Gives tests a scripted HTTP or HTTPS endpoint, the chart server run as a child process,
 * environment variables that are put back afterwards, and plain PNG images. An endpoint has a port
 * only after start(), and answers a request with the reply set at the time it comes in. The chart
 * server reports its port, and with --tls its certificate, on standard output, while the log that
 * the request queries and lastChart() search is gathered from its standard error.
 */
#include "tests/support/NightcastTestSupport.h"

#include "NightcastKit/network/Network.h"
#include "NightcastSupport/Trust.h"
#include "tests/support/ChildProcesses.h"

#include <QBuffer>
#include <QHttpServerRequest>
#include <QImage>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;
using NightcastChartServer::SelfSignedCertificate;

namespace NightcastTest {

// One self-signed certificate serves the whole process. The static also keeps the temporary folder
// it was made in until exit, and a failure to make it ends the run through qFatal.
const SelfSignedCertificate& testCertificate()
{
    struct Made
    {
        // Declared first, so the folder exists when the constructor body creates the certificate
        // in it.
        QTemporaryDir dir;
        SelfSignedCertificate certificate;
        Made()
        {
            auto made = SelfSignedCertificate::create(dir.path());
            if (auto* problem = std::get_if<QString>(&made))
                qFatal("test certificate: %s", qPrintable(*problem));
            certificate = std::get<SelfSignedCertificate>(std::move(made));
        }
    };
    static const Made made;
    return made.certificate;
}

HttpsEndpoint::HttpsEndpoint(Transport transport, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_reply{HttpAnswer{200, {{"Content-Type", "text/plain"}}, "ok"}}
{
    if (transport == Transport::tls)
        sslSetup(testCertificate().certificate, testCertificate().key);
}

// Delegates as plain so that the shared test certificate is not set up, then installs the one
// given.
HttpsEndpoint::HttpsEndpoint(const QSslCertificate& certificate, const QSslKey& key, QObject* parent)
    : HttpsEndpoint(Transport::plain, parent)
{
    sslSetup(certificate, key);
}

bool HttpsEndpoint::start()
{
    // Port 0 lets the system pick a free one, so tests can run side by side; listen() gives 0 when
    // it fails.
    m_port = listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QString HttpsEndpoint::hostAndPort() const
{
    return u"127.0.0.1:"_s + QString::number(m_port);
}

// Records the request, then answers it later from a timer on the socket, in one of four ways tried
// in this order: drop, stream, trickle, or all at once.
bool HttpsEndpoint::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QUrl url = request.url();
    // valueToKey() gives null for a value that names no single method; a known one such as Get
    // becomes "GET", for a line like "GET /a?b=1".
    const char* method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    QString line = QString::fromLatin1(method ? QByteArray(method).toUpper() : QByteArray("UNKNOWN")) + u' ' +
                   url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        line += u'?' + url.query(QUrl::FullyEncoded);
    m_requests.append(line);
    emit requestSeen(line);

    // Copied after requestSeen, so a directly connected slot can still choose the reply to this
    // very request, and later changes to m_reply leave this one alone.
    const EndpointReply reply = m_reply;
    const QByteArray bytes =
        reply.drop ? QByteArray() : (reply.raw.isEmpty() ? reply.answer.serialize() : reply.raw);
    // With the socket as context, nothing runs if the client's socket is deleted during the delay.
    // Even a delay of 0 answers only from the event loop, after this method has returned.
    QTimer::singleShot(reply.delayMs, socket,
                       [socket, bytes, drop = reply.drop, trickleMs = reply.trickleMs,
                        streamBytes = reply.streamBytes, filler = reply.filler, streamed = m_streamed,
                        lengthless = reply.answer.lengthless, end = reply.end, this] {
                           if (drop) {
                               socket->abort();
                           } else if (streamBytes > 0) {
                               // A few chunks ahead of the client at most, so what went out is what the
                               // client read.
                               constexpr qint64 ahead = 256 * 1024;
                               QByteArray chunk;
                               // Repeats the filler up to at least 64 KiB, which takes a filler
                               // that is not empty: 1000 bytes are repeated 66 times, giving
                               // 66000.
                               while (chunk.size() < 64 * 1024)
                                   chunk += filler;
                               // Shared, because the lambdas below are copied into the connections
                               // and must all count down the same total.
                               auto left = std::make_shared<qint64>(streamBytes);
                               const auto send = [socket, chunk, left, streamed](const QByteArray& data) {
                                   // The total includes the reply's own bytes, and the last part
                                   // is cut to fit. With streamBytes 100000, a reply of 100 bytes
                                   // and a chunk of 65536, the parts are 100, 65536 and 34364.
                                   const QByteArray part = data.left(*left);
                                   socket->write(part);
                                   *left -= part.size();
                                   *streamed += part.size();
                               };
                               send(bytes);
                               // A TLS socket encrypts at once: what waits is in its encrypted buffer.
                               auto* tls = qobject_cast<QSslSocket*>(socket);
                               const auto waiting = [socket, tls] {
                                   return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
                               };
                               // Tops up the buffers until enough waits, all is sent or the client
                               // has gone. Since the amount is checked before each write, it can
                               // pass the limit by up to one chunk.
                               const auto more = [socket, chunk, left, send, waiting] {
                                   while (*left > 0 && waiting() < ahead &&
                                          socket->state() == QAbstractSocket::ConnectedState)
                                       send(chunk);
                               };
                               QObject::connect(socket, &QIODevice::bytesWritten, socket, more);
                               // Encrypted data leaves its buffer with this signal, so sending has
                               // to resume on it too.
                               if (tls)
                                   QObject::connect(tls, &QSslSocket::encryptedBytesWritten, socket, more);
                               more();
                           } else if (trickleMs > 0) {
                               // A child of the socket, so the trickle ends with the connection.
                               auto* timer = new QTimer(socket);
                               auto sent = std::make_shared<qsizetype>(0);
                               QObject::connect(timer, &QTimer::timeout, socket,
                                                [socket, timer, bytes, sent] {
                                                    // One byte for each tick: two bytes at 50 ms go out
                                                    // at about 50 and 100 ms, and the timer stops after
                                                    // the second.
                                                    socket->write(bytes.mid((*sent)++, 1));
                                                    if (*sent >= bytes.size())
                                                        timer->stop();
                                                });
                               timer->start(trickleMs);
                           } else {
                               socket->write(bytes);
                               // Without a length the client finds the end of the body only by the
                               // connection ending.
                               if (lengthless)
                                   NightcastChartServer::endConnection(socket, end, this);
                           }
                       });
    // Tells the server that the request is dealt with, although the answer is still to come.
    return true;
}

// Takes the same path, so a request that arrives here is recorded and answered from m_reply as
// well.
void HttpsEndpoint::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    handleRequest(request, socket);
}

ChartServerProcess::ChartServerProcess() = default;

ChartServerProcess::~ChartServerProcess()
{
    // stopChild() accepts null, so a server that was never started needs no check. It must run
    // before m_process is destroyed.
    stopChild(m_process.get());
}

QString ChartServerProcess::executable()
{
    return QString::fromUtf8(NIGHTCAST_CHART_SERVER_EXECUTABLE);
}

// Returns true only once the server has printed its port, and with --tls its certificate path too;
// otherwise m_error says why.
bool ChartServerProcess::start(const QStringList& arguments)
{
    m_process = std::make_unique<QProcess>();
    startChild(*m_process, executable(), QStringList{u"--port"_s, u"0"_s} + arguments);
    if (!m_process->waitForStarted(10000)) {
        m_error = m_process->errorString();
        return false;
    }
    const int wanted = arguments.contains(u"--tls"_s) ? 2 : 1;
    QByteArray out;
    // Counts line ends and not reads, since a line may come in pieces, such as "54" and then
    // "321\n". The 20 seconds apply to each wait, not to the whole loop.
    while (out.count('\n') < wanted) {
        if (!m_process->waitForReadyRead(20000)) {
            m_error =
                u"no port from the chart server: "_s + QString::fromUtf8(m_process->readAllStandardError());
            return false;
        }
        out += m_process->readAllStandardOutput();
    }
    const QList<QByteArray> lines = out.split('\n');
    bool ok = false;
    // toUShort() refuses text and numbers above 65535; the check below refuses 0 as well.
    m_port = lines[0].trimmed().toUShort(&ok);
    if (!ok || m_port == 0) {
        m_error = u"the chart server printed no port: "_s + QString::fromUtf8(lines[0]);
        return false;
    }
    // The loop above waited for two line ends, so lines[1] exists.
    if (wanted == 2)
        m_certificatePath = QString::fromUtf8(lines[1].trimmed());
    return true;
}

QString ChartServerProcess::hostAndPort() const
{
    return u"127.0.0.1:"_s + QString::number(m_port);
}

// Reading takes the text out of the process, so it is added to m_stderr and the whole is searched
// again: each call returns all requests so far, not just new ones.
QStringList ChartServerProcess::requestLog()
{
    if (m_process)
        m_stderr += m_process->readAllStandardError();
    // Keeps lines of four fields with the method second, the path third and the status last, and
    // skips other output.
    static const QRegularExpression requestLine(uR"(^\S+ [A-Z]+ \S+ \S+$)"_s);
    QStringList lines;
    for (const QByteArray& raw : m_stderr.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (requestLine.match(line).hasMatch())
            lines.append(line);
    }
    return lines;
}

// Finds the path, with its t, of the last successful request for the site and downloads that same
// path again. A null image means no such request or a failed download.
QImage ChartServerProcess::lastChart(const QString& siteKey)
{
    const QRegularExpression request(
        u"GET (/csk/getcsk\\.php\\?id=%1&t=\\d+) 200"_s.arg(QRegularExpression::escape(siteKey)));
    QString path;
    // No break, so a later match replaces an earlier one.
    for (const QString& line : requestLog())
        if (const auto match = request.match(line); match.hasMatch())
            path = match.captured(1);
    if (path.isEmpty())
        return {};
    return download(path);
}

QImage ChartServerProcess::chart(const QString& siteKey, qint64 slot)
{
    // Percent-encoding keeps a space or & in the key from breaking up the query.
    return download(
        u"/csk/getcsk.php?id=%1&t=%2"_s.arg(QString::fromLatin1(QUrl::toPercentEncoding(siteKey))).arg(slot));
}

QImage ChartServerProcess::download(const QString& path)
{
    QNetworkRequest get(QUrl(u"https://"_s + hostAndPort() + path));
    NightcastSupport::Trust::applyTrust(get);
    std::unique_ptr<QNetworkReply> reply(NightcastKit::Network::sharedAccessManager()->get(get));
    // Runs the event loop while waiting, which the reply needs to make progress. A timeout, a
    // network error and data that is no image all end in a null image.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20000) ||
        reply->error() != QNetworkReply::NoError)
        return {};
    return QImage::fromData(reply->readAll());
}

int ChartServerProcess::requestCount(const QString& prefix)
{
    int count = 0;
    const QStringList lines = requestLog();
    // Sections count from 0, so 2 is the path: "x GET /csk/a 200" gives "/csk/a".
    for (const QString& line : lines)
        if (line.section(u' ', 2, 2).startsWith(prefix))
            ++count;
    return count;
}

ScopedEnvironment::ScopedEnvironment(
    std::initializer_list<std::pair<const char*, std::optional<QByteArray>>> values)
{
    for (const auto& [name, value] : values) {
        // qgetenv() gives an empty array for an unset variable as for an empty one, so being set
        // is asked separately; nullopt then means the destructor must unset it.
        m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                             : std::nullopt);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

QByteArray pngBytes(QSize size, int dotsPerInch, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // An inch is 0.0254 m and QImage takes dots per metre: 96 dots per inch give 3779.5, rounded
    // to 3780.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace NightcastTest
