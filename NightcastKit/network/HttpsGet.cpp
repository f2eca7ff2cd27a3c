#include "NightcastKit/network/HttpsGet.h"

#include <QSslSocket>
#include <QTimer>
#include <zlib.h>

namespace NightcastKit {

namespace {

// A chunk-size line is a hexadecimal number and perhaps extensions; none is anywhere near this long.
constexpr qsizetype maxChunkSizeLine = 1024;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A Content-Length: digits only (a list of equal values counts as one); none when it is anything else.
std::optional<qint64> parseLength(const QByteArray& value)
{
    std::optional<qint64> length;
    for (const QByteArray& part : value.split(',')) {
        const QByteArray digits = part.trimmed();
        if (digits.isEmpty() || digits.size() > 18)
            return std::nullopt;
        for (const char c : digits)
            if (c < '0' || c > '9')
                return std::nullopt;
        const qint64 parsed = digits.toLongLong();
        if (length && *length != parsed)
            return std::nullopt;
        length = parsed;
    }
    return length;
}

} // namespace

// A gzip or deflate body, decoded as it arrives. "deflate" is meant to be a zlib stream, but servers
// also send raw deflate data; the first two bytes tell which.
class HttpsGet::Decoder
{
public:
    enum class Kind
    {
        gzip,
        deflate,
    };
    explicit Decoder(Kind kind)
        : m_kind(kind)
    {}
    ~Decoder()
    {
        if (m_started)
            inflateEnd(&m_stream);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Appends what `input` decodes to, stopping once `out` holds more than `limit` bytes; false when the
    // data does not decode.
    bool decode(const QByteArray& input, QByteArray& out, qint64 limit)
    {
        m_pending += input;
        if (!m_started) {
            if (m_kind == Kind::deflate && m_pending.size() < 2)
                return true;
            int windowBits = 15 + 16; // gzip
            if (m_kind == Kind::deflate) {
                const auto cmf = uchar(m_pending[0]);
                const auto flg = uchar(m_pending[1]);
                const bool zlibHeader = (cmf & 0x0f) == 8 && (cmf * 256 + flg) % 31 == 0;
                windowBits = zlibHeader ? 15 : -15;
            }
            if (inflateInit2(&m_stream, windowBits) != Z_OK)
                return false;
            m_started = true;
        }
        if (m_ended)
            return true; // what follows the end of the stream is ignored
        m_stream.next_in = reinterpret_cast<Bytef*>(m_pending.data());
        m_stream.avail_in = uInt(m_pending.size());
        char buffer[64 * 1024];
        while (m_stream.avail_in > 0 && out.size() <= limit) {
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
            if (result == Z_STREAM_END) {
                m_ended = true;
                break;
            }
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            if (result == Z_BUF_ERROR && m_stream.avail_out != 0)
                break;
        }
        m_pending.remove(0, m_pending.size() - qsizetype(m_stream.avail_in));
        // Past the limit, the rest no longer matters.
        if (out.size() > limit)
            m_pending.clear();
        return true;
    }

private:
    Kind m_kind;
    z_stream m_stream{};
    bool m_started = false;
    bool m_ended = false;
    QByteArray m_pending;
};

HttpsGet::HttpsGet(QUrl url, QSslConfiguration trust, qint64 maxBodyBytes, int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_trust(std::move(trust))
    , m_maxBodyBytes(maxBodyBytes)
    , m_timeoutMs(timeoutMs)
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
    if (m_phase != Phase::connecting || m_socket || isFinished())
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

std::optional<QByteArray> HttpsGet::header(const QByteArray& name) const
{
    const QByteArray wanted = name.toLower();
    QByteArray joined;
    bool found = false;
    for (const auto& [key, value] : m_headers) {
        if (key != wanted || value.isEmpty())
            continue;
        if (found)
            joined += ", ";
        joined += value;
        found = true;
    }
    return found ? std::optional(joined) : std::nullopt;
}

void HttpsGet::connectSocket()
{
    m_phase = Phase::connecting;
    m_in.clear();
    m_receivedOnConnection = 0;
    m_headBytes = 0;
    m_headLines = 0;
    m_sawStatusLine = false;
    m_hasHead = false;
    m_status.reset();
    m_headers.clear();
    m_framing = Framing::none;
    m_decoder.reset();
    m_wireBodyBytes = 0;
    m_body.clear();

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
    m_phase = Phase::head;
    ++m_requestsSent;
    emit requestSent();
}

void HttpsGet::onReadyRead()
{
    if (!m_socket || isFinished())
        return;
    const QByteArray data = m_socket->readAll();
    m_receivedOnConnection += data.size();
    m_in += data;
    process();
}

void HttpsGet::process()
{
    while (!isFinished() && !m_in.isEmpty()) {
        const qsizetype before = m_in.size();
        const Phase phase = m_phase;
        if (phase == Phase::head) {
            if (!processHead())
                return;
        } else if (phase == Phase::body) {
            if (!processBody())
                return;
        } else {
            return;
        }
        if (m_in.size() == before && m_phase == phase)
            return;
    }
}

bool HttpsGet::takeLine(QByteArray& line, bool counted)
{
    const qsizetype end = m_in.indexOf('\n');
    if (end < 0) {
        if (counted && m_headBytes + m_in.size() > maxHeaderBytes)
            fail(Failure::headersTooLarge);
        else if (!counted && m_in.size() > maxChunkSizeLine)
            fail(Failure::badFraming);
        return false;
    }
    if (counted) {
        m_headBytes += end + 1;
        if (m_headBytes > maxHeaderBytes) {
            fail(Failure::headersTooLarge);
            return false;
        }
    }
    line = m_in.left(end);
    m_in.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

bool HttpsGet::processHead()
{
    QByteArray line;
    while (takeLine(line, true)) {
        if (!m_sawStatusLine) {
            m_sawStatusLine = true;
            // "HTTP/1.1 200 OK"; anything else is no HTTP answer at all.
            const QList<QByteArray> parts = line.split(' ');
            bool ok = false;
            const int status = parts.size() >= 2 && parts[0].startsWith("HTTP/") && parts[1].size() == 3
                                   ? parts[1].toInt(&ok)
                                   : 0;
            if (!ok || status < 100) {
                m_hasHead = true;
                m_status.reset();
                finish(State::answered);
                return false;
            }
            m_status = status;
            continue;
        }
        if (line.isEmpty()) {
            // An interim answer (100 Continue and the like) is followed by the real one.
            if (*m_status < 200 && *m_status != 101) {
                m_sawStatusLine = false;
                m_status.reset();
                m_headers.clear();
                continue;
            }
            m_hasHead = true;
            return startBody();
        }
        if (++m_headLines > maxHeaderLines) {
            fail(Failure::tooManyHeaders);
            return false;
        }
        if ((line.startsWith(' ') || line.startsWith('\t')) && !m_headers.isEmpty()) {
            m_headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        m_headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return false;
}

bool HttpsGet::startBody()
{
    const int status = *m_status;
    if (isRedirect(status)) {
        if (const auto location = header("Location")) {
            redirect(*location);
            return false;
        }
    }
    m_phase = Phase::body;
    const auto transferEncoding = header("Transfer-Encoding");
    const auto contentLength = header("Content-Length");
    if (status == 204 || status == 304) {
        m_framing = Framing::none;
    } else if (transferEncoding && transferEncoding->toLower().trimmed().endsWith("chunked")) {
        m_framing = Framing::chunked;
        m_chunkStep = ChunkStep::size;
    } else if (contentLength) {
        const auto length = parseLength(*contentLength);
        if (!length) {
            fail(Failure::badFraming);
            return false;
        }
        if (*length > m_maxBodyBytes) {
            finish(State::tooLarge);
            return false;
        }
        m_framing = *length == 0 ? Framing::none : Framing::length;
        m_remaining = *length;
    } else {
        m_framing = Framing::untilClose;
    }
    const QByteArray encoding = header("Content-Encoding").value_or(QByteArray()).trimmed().toLower();
    if (encoding == "gzip" || encoding == "x-gzip")
        m_decoder = std::make_unique<Decoder>(Decoder::Kind::gzip);
    else if (encoding == "deflate")
        m_decoder = std::make_unique<Decoder>(Decoder::Kind::deflate);
    if (m_framing == Framing::none) {
        complete();
        return false;
    }
    return true;
}

bool HttpsGet::feed(const QByteArray& wire)
{
    m_wireBodyBytes += wire.size();
    if (!m_decoder) {
        m_body += wire.left(m_maxBodyBytes + 1 - m_body.size());
    } else if (!m_decoder->decode(wire, m_body, m_maxBodyBytes)) {
        fail(Failure::undecodable);
        return false;
    } else if (m_body.size() > expansionCheckedFrom && m_body.size() > maxExpansion * m_wireBodyBytes) {
        fail(Failure::expandsTooFar);
        return false;
    }
    if (m_body.size() > m_maxBodyBytes) {
        m_body.clear();
        finish(State::tooLarge);
        return false;
    }
    return true;
}

bool HttpsGet::processBody()
{
    switch (m_framing) {
    case Framing::none:
        complete();
        return false;
    case Framing::untilClose: {
        const QByteArray wire = std::exchange(m_in, {});
        return feed(wire);
    }
    case Framing::length: {
        const QByteArray wire = m_in.left(m_remaining);
        m_in.remove(0, wire.size());
        m_remaining -= wire.size();
        if (!feed(wire))
            return false;
        if (m_remaining == 0) {
            complete();
            return false;
        }
        return true;
    }
    case Framing::chunked:
        break;
    }
    QByteArray line;
    switch (m_chunkStep) {
    case ChunkStep::size: {
        if (!takeLine(line, false))
            return false;
        const qsizetype extensions = line.indexOf(';');
        const QByteArray digits = (extensions < 0 ? line : line.left(extensions)).trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= 15;
        const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
        if (!ok || size < 0) {
            fail(Failure::badFraming);
            return false;
        }
        m_remaining = size;
        m_chunkStep = size == 0 ? ChunkStep::trailers : ChunkStep::data;
        return true;
    }
    case ChunkStep::data: {
        const QByteArray wire = m_in.left(m_remaining);
        m_in.remove(0, wire.size());
        m_remaining -= wire.size();
        if (!feed(wire))
            return false;
        if (m_remaining == 0)
            m_chunkStep = ChunkStep::dataEnd;
        return true;
    }
    case ChunkStep::dataEnd:
        if (!takeLine(line, false))
            return false;
        if (!line.isEmpty()) {
            fail(Failure::badFraming);
            return false;
        }
        m_chunkStep = ChunkStep::size;
        return true;
    case ChunkStep::trailers:
        // Trailers count against the head's bounds; their values are not used.
        if (!takeLine(line, true))
            return false;
        if (line.isEmpty()) {
            complete();
            return false;
        }
        if (++m_headLines > maxHeaderLines) {
            fail(Failure::tooManyHeaders);
            return false;
        }
        return true;
    }
    return false;
}

void HttpsGet::onEndOfStream()
{
    if (isFinished() || !m_socket)
        return;
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
    if (isFinished())
        return;
    if (m_phase == Phase::body && m_framing == Framing::untilClose) {
        complete();
        return;
    }
    if (m_phase == Phase::body && m_framing == Framing::none) {
        complete();
        return;
    }
    // A connection that closes before any of the answer is sent once more, on a new connection; a server
    // that drops every request is asked twice at most.
    if (m_phase != Phase::body && m_receivedOnConnection == 0 && m_requestsSent > 0 && !m_resent) {
        m_resent = true;
        dropSocket();
        connectSocket();
        return;
    }
    fail(Failure::closed);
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

void HttpsGet::complete()
{
    finish(State::answered);
}

void HttpsGet::fail(Failure failure, QString socketText)
{
    if (isFinished())
        return;
    m_failure = failure;
    m_socketErrorText = std::move(socketText);
    if (failure != Failure::aborted || !m_hasHead)
        m_body.clear();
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
    m_in.clear();
    m_decoder.reset();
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
