#include "NightcastKit/network/HttpsGet.h"

#include <QSslSocket>
#include <QTimer>

namespace NightcastKit {

HttpsGet::HttpsGet(QUrl url, QSslConfiguration trust, qint64 maxBodyBytes, int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_trust(std::move(trust))
    , m_maxBodyBytes(maxBodyBytes)
    , m_timeoutMs(timeoutMs)
    , m_reader(maxBodyBytes)
{}

HttpsGet::~HttpsGet()
{
    if (m_state == State::running) {
        m_failure = Failure::aborted;
        m_state = State::failed;
        dropSocket();
    }
    // Whoever waits for the end is told, even when the object goes before the queued word arrives.
    announce();
}

void HttpsGet::announce()
{
    if (m_announced)
        return;
    m_announced = true;
    emit finished();
}

void HttpsGet::start()
{
    if (m_deadline || m_socket || isFinished())
        return;
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] { fail(Failure::timedOut); });
    m_deadline->start(m_timeoutMs);
    connectSocket();
}

void HttpsGet::abort()
{
    fail(Failure::aborted);
}

void HttpsGet::connectSocket()
{
    m_reader = HttpAnswerReader(m_maxBodyBytes);

    auto* socket = new QSslSocket(this);
    m_socket = socket;
    socket->setSslConfiguration(m_trust);
    connect(socket, &QSslSocket::encrypted, this, &HttpsGet::sendRequest);
    connect(socket, &QIODevice::readyRead, this, &HttpsGet::onReadyRead);
    connect(socket, &QAbstractSocket::disconnected, this, &HttpsGet::onEndOfStream);
    connect(socket, &QAbstractSocket::errorOccurred, this, &HttpsGet::onSocketError);
    // Every error stays an error: the handshake fails unless the trust settings accept the peer.
    const quint16 port = quint16(m_url.port(443));
    socket->connectToHostEncrypted(m_url.host(), port);
}

void HttpsGet::sendRequest()
{
    if (!m_socket || isFinished())
        return;
    QUrl authority = m_url;
    authority.setUserInfo({});
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray request = "GET " + target +
                               " HTTP/1.1\r\nHost: " + authority.authority(QUrl::FullyEncoded).toLatin1() +
                               "\r\nUser-Agent: Nightcast Monitor\r\nAccept: image/*, */*;q=0.5"
                               "\r\nAccept-Encoding: gzip, deflate\r\nConnection: close\r\n\r\n";
    m_socket->write(request);
    ++m_requestsSent;
    emit requestSent();
}

void HttpsGet::onReadyRead()
{
    if (!m_socket || isFinished())
        return;
    m_reader.read(m_socket->readAll());
    takeResult();
}

void HttpsGet::takeResult()
{
    switch (m_reader.result()) {
    case HttpAnswerReader::Result::reading:
        return;
    case HttpAnswerReader::Result::answered:
        finish(State::answered);
        return;
    case HttpAnswerReader::Result::tooLarge:
        finish(State::tooLarge);
        return;
    case HttpAnswerReader::Result::redirect:
        redirect(QByteArray(m_reader.location())); // a copy: the redirect replaces the reader
        return;
    case HttpAnswerReader::Result::failed:
        fail(m_reader.failure());
        return;
    }
}

void HttpsGet::onEndOfStream()
{
    if (isFinished() || !m_socket)
        return;
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
    if (isFinished())
        return;
    // A connection that closes before any of the answer is sent once more, on a new connection; a server
    // that drops every request is asked twice at most.
    if (m_reader.bytesRead() == 0 && m_requestsSent > 0 && !m_resent) {
        m_resent = true;
        dropSocket();
        connectSocket();
        return;
    }
    m_reader.endOfStream();
    takeResult();
}

void HttpsGet::onSocketError()
{
    if (isFinished() || !m_socket)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
        // A TCP close and a TLS close_notify both end here (the latter with the TCP connection still
        // open): either is the end of what the server sends.
        onEndOfStream();
        return;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        fail(Failure::tls, m_socket->errorString());
        return;
    case QAbstractSocket::HostNotFoundError:
        fail(Failure::hostNotFound);
        return;
    case QAbstractSocket::ConnectionRefusedError:
        fail(Failure::connectionRefused);
        return;
    default:
        fail(Failure::socket, m_socket->errorString());
        return;
    }
}

void HttpsGet::redirect(const QByteArray& location)
{
    const QUrl target = m_url.resolved(QUrl::fromEncoded(location));
    if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        target.host().isEmpty()) {
        fail(Failure::insecureRedirect);
        return;
    }
    if (++m_redirects > maxRedirects) {
        fail(Failure::tooManyRedirects);
        return;
    }
    dropSocket();
    m_url = target;
    m_resent = false;
    connectSocket();
}

void HttpsGet::fail(Failure failure, QString socketText)
{
    if (isFinished())
        return;
    m_failure = failure;
    m_socketErrorText = std::move(socketText);
    if (failure != Failure::aborted || !hasHead())
        m_reader.discardBody();
    finish(State::failed);
}

void HttpsGet::finish(State state)
{
    if (isFinished())
        return;
    m_state = state;
    if (m_deadline)
        m_deadline->stop();
    dropSocket();
    // Never from inside the caller's call or a socket's signal: whoever waits may delete this object.
    QMetaObject::invokeMethod(this, &HttpsGet::announce, Qt::QueuedConnection);
}

void HttpsGet::dropSocket()
{
    if (!m_socket)
        return;
    QSslSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace NightcastKit
