#include "NightcastKit/network/HttpAnswerReader.h"

#include <zlib.h>

namespace NightcastKit {

namespace {

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A Content-Length: digits only (a list of equal values counts as one); none when it is anything else.
// Eighteen digits stay below 2^63, so the sum with anything counted here cannot overflow.
std::optional<qint64> parseLength(const QByteArray& value)
{
    std::optional<qint64> length;
    for (const QByteArray& part : value.split(',')) {
        const QByteArray digits = part.trimmed();
        if (!isDigits(digits) || digits.size() > 18)
            return std::nullopt;
        const qint64 parsed = digits.toLongLong();
        if (length && *length != parsed)
            return std::nullopt;
        length = parsed;
    }
    return length;
}

// A chunk size: hexadecimal digits only (no sign, no "0x"), leading zeros allowed; none past 2^60.
std::optional<qint64> parseChunkSize(const QByteArray& digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 size = 0;
    for (const char c : digits) {
        int value = 0;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            return std::nullopt;
        if (size >= (qint64(1) << 56))
            return std::nullopt;
        size = size * 16 + value;
    }
    return size;
}

} // namespace

// A gzip or deflate body, decoded as it arrives. "deflate" is meant to be a zlib stream, but servers
// also send raw deflate data; the first two bytes tell which. A gzip body may hold several members, one
// after the other, and decodes to all of them; bytes after the end that start no member are ignored.
class HttpAnswerReader::Decoder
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
        if (m_initialised)
            inflateEnd(&m_stream);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Whether the data so far ends where a stream does.
    bool isComplete() const { return m_streamsEnded > 0 && !m_inStream; }

    // Appends what `input` decodes to, stopping once `out` holds more than `limit` bytes; false when the
    // data does not decode.
    bool decode(const QByteArray& input, QByteArray& out, qint64 limit)
    {
        // Nothing is kept once the rest no longer matters: not even a server that sends without end.
        if (m_ignoringRest)
            return true;
        m_pending += input;
        while (true) {
            if (!m_inStream && !startStream())
                return !m_failed;
            m_stream.next_in = reinterpret_cast<Bytef*>(m_pending.data());
            m_stream.avail_in = uInt(m_pending.size());
            char buffer[64 * 1024];
            int result = Z_OK;
            // Output may remain inside zlib when the buffer fills just as the input runs out, so a full
            // buffer always asks once more.
            while (out.size() <= limit) {
                m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
                m_stream.avail_out = sizeof buffer;
                result = inflate(&m_stream, Z_NO_FLUSH);
                out.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
                if (result == Z_STREAM_END || result == Z_BUF_ERROR)
                    break;
                if (result != Z_OK) {
                    // Past the limit, the body is too large whatever the rest holds.
                    if (out.size() > limit)
                        break;
                    return false;
                }
                if (m_stream.avail_in == 0 && m_stream.avail_out != 0)
                    break;
            }
            m_pending.remove(0, m_pending.size() - qsizetype(m_stream.avail_in));
            if (out.size() > limit) {
                m_ignoringRest = true;
                m_pending.clear();
                return true;
            }
            if (result != Z_STREAM_END)
                return true;
            m_inStream = false;
            ++m_streamsEnded;
        }
    }

private:
    // Begins the next stream in m_pending once its first two bytes are there; false to stop here (for
    // now, or for good when m_failed is set).
    bool startStream()
    {
        if (m_pending.size() < 2)
            return false;
        const auto first = uchar(m_pending[0]);
        const auto second = uchar(m_pending[1]);
        if (m_streamsEnded > 0) {
            if (m_kind != Kind::gzip || first != 0x1f || second != 0x8b) {
                m_ignoringRest = true;
                m_pending.clear();
                return false;
            }
            if (inflateReset(&m_stream) != Z_OK) {
                m_failed = true;
                return false;
            }
        } else {
            int windowBits = 15 + 16; // gzip
            if (m_kind == Kind::deflate) {
                const bool zlibHeader = (first & 0x0f) == 8 && (first * 256 + second) % 31 == 0;
                windowBits = zlibHeader ? 15 : -15;
            }
            if (inflateInit2(&m_stream, windowBits) != Z_OK) {
                m_failed = true;
                return false;
            }
            m_initialised = true;
        }
        m_inStream = true;
        return true;
    }

    Kind m_kind;
    z_stream m_stream{};
    bool m_initialised = false;
    bool m_inStream = false;
    bool m_ignoringRest = false;
    bool m_failed = false;
    int m_streamsEnded = 0;
    QByteArray m_pending;
};

HttpAnswerReader::HttpAnswerReader(qint64 maxBodyBytes)
    : m_maxBodyBytes(maxBodyBytes)
{}

HttpAnswerReader::~HttpAnswerReader() = default;
HttpAnswerReader::HttpAnswerReader(HttpAnswerReader&&) noexcept = default;
HttpAnswerReader& HttpAnswerReader::operator=(HttpAnswerReader&&) noexcept = default;

std::optional<QByteArray> HttpAnswerReader::header(const QByteArray& name) const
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

bool HttpAnswerReader::hasHeader(const QByteArray& name) const
{
    const QByteArray wanted = name.toLower();
    for (const auto& entry : m_headers)
        if (entry.first == wanted)
            return true;
    return false;
}

void HttpAnswerReader::read(const QByteArray& bytes)
{
    if (isDone())
        return;
    m_bytesRead += bytes.size();
    m_in += bytes;
    process();
}

void HttpAnswerReader::endOfStream()
{
    if (isDone())
        return;
    if (m_phase == Phase::body && (m_framing == Framing::untilClose || m_framing == Framing::none)) {
        complete();
        return;
    }
    fail(HttpFailure::closed);
}

void HttpAnswerReader::process()
{
    while (!isDone() && !m_in.isEmpty()) {
        const qsizetype before = m_in.size();
        const Phase phase = m_phase;
        const ChunkStep step = m_chunkStep;
        if (!(phase == Phase::head ? processHead() : processBody()))
            return;
        if (m_in.size() == before && m_phase == phase && m_chunkStep == step)
            return;
    }
}

bool HttpAnswerReader::takeLine(QByteArray& line, bool counted)
{
    const qsizetype end = m_in.indexOf('\n');
    // Without its end, a line is as long as all that is there; either way it is judged by its length.
    const qsizetype length = end < 0 ? m_in.size() : end + 1;
    if (counted && m_headBytes + length > maxHeaderBytes) {
        fail(HttpFailure::headersTooLarge);
        return false;
    }
    if (!counted && length > maxChunkSizeLine) {
        fail(HttpFailure::badFraming);
        return false;
    }
    if (end < 0)
        return false;
    if (counted)
        m_headBytes += length;
    line = m_in.left(end);
    m_in.remove(0, length);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

bool HttpAnswerReader::processHead()
{
    QByteArray line;
    while (takeLine(line, true)) {
        if (!m_sawStatusLine) {
            m_sawStatusLine = true;
            // "HTTP/1.1 200 OK" (the reason may be missing); anything else is no HTTP answer at all.
            const QList<QByteArray> parts = line.split(' ');
            const int status = parts.size() >= 2 && parts[0].startsWith("HTTP/") && parts[1].size() == 3 &&
                                       isDigits(parts[1])
                                   ? parts[1].toInt()
                                   : 0;
            if (status < 100) {
                m_hasHead = true;
                m_status.reset();
                finish(Result::answered);
                return false;
            }
            m_status = status;
            continue;
        }
        if (line.isEmpty()) {
            // An interim answer (100 Continue and the like) is followed by the real one; its bytes and
            // lines count toward the bounds all the same.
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
            fail(HttpFailure::tooManyHeaders);
            return false;
        }
        // A NUL or a lone CR is no part of any field value; a space stands in for it.
        line.replace('\0', ' ').replace('\r', ' ');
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

bool HttpAnswerReader::startBody()
{
    const int status = *m_status;
    if (isRedirect(status)) {
        if (const auto location = header("Location")) {
            m_location = *location;
            finish(Result::redirect);
            return false;
        }
    }
    m_phase = Phase::body;
    const bool hasTransferEncoding = hasHeader("Transfer-Encoding");
    const bool hasContentLength = hasHeader("Content-Length");
    if (status == 204 || status == 304) {
        m_framing = Framing::none;
    } else if (hasTransferEncoding) {
        // Only chunked is known, and only alone: another coding would leave the body undecoded, and a
        // length beside it contradicts it (an answer that can be read two ways is read neither way).
        const QByteArray coding = header("Transfer-Encoding").value_or(QByteArray()).trimmed().toLower();
        if (coding != "chunked" || hasContentLength) {
            fail(HttpFailure::badFraming);
            return false;
        }
        m_framing = Framing::chunked;
        m_chunkStep = ChunkStep::size;
    } else if (hasContentLength) {
        const auto length = parseLength(header("Content-Length").value_or(QByteArray()));
        if (!length) {
            fail(HttpFailure::badFraming);
            return false;
        }
        if (*length > m_maxBodyBytes) {
            finish(Result::tooLarge);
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

bool HttpAnswerReader::feed(const QByteArray& wire)
{
    m_wireBodyBytes += wire.size();
    if (!m_decoder) {
        m_body += wire.left(m_maxBodyBytes + 1 - m_body.size());
    } else if (!m_decoder->decode(wire, m_body, m_maxBodyBytes)) {
        fail(HttpFailure::undecodable);
        return false;
    } else if (m_body.size() > expansionCheckedFrom && m_body.size() > maxExpansion * m_wireBodyBytes) {
        fail(HttpFailure::expandsTooFar);
        return false;
    }
    if (m_body.size() > m_maxBodyBytes) {
        m_body.clear();
        finish(Result::tooLarge);
        return false;
    }
    return true;
}

bool HttpAnswerReader::processBody()
{
    switch (m_framing) {
    case Framing::none:
        complete();
        return false;
    case Framing::untilClose:
        return feed(std::exchange(m_in, {}));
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
        const auto size = parseChunkSize((extensions < 0 ? line : line.left(extensions)).trimmed());
        if (!size) {
            fail(HttpFailure::badFraming);
            return false;
        }
        m_remaining = *size;
        m_chunkStep = *size == 0 ? ChunkStep::trailers : ChunkStep::data;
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
            fail(HttpFailure::badFraming);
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
            fail(HttpFailure::tooManyHeaders);
            return false;
        }
        return true;
    }
    return false;
}

void HttpAnswerReader::complete()
{
    // A compressed body that stops inside its stream lost its end: what decoded so far is not the body.
    if (m_decoder && m_wireBodyBytes > 0 && !m_decoder->isComplete()) {
        fail(HttpFailure::undecodable);
        return;
    }
    finish(Result::answered);
}

void HttpAnswerReader::fail(HttpFailure failure)
{
    if (isDone())
        return;
    m_failure = failure;
    m_body.clear();
    finish(Result::failed);
}

void HttpAnswerReader::finish(Result result)
{
    if (isDone())
        return;
    m_result = result;
    m_in.clear();
    m_decoder.reset();
}

} // namespace NightcastKit
