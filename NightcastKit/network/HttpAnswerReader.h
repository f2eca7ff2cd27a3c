#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <utility>

namespace NightcastKit {

// Why an HTTPS GET failed; the reader of an answer gives only the answer's own faults.
enum class HttpFailure
{
    none,
    aborted,
    timedOut,
    closed, // the connection ended before the answer did
    tls,    // the handshake or the TLS layer failed
    hostNotFound,
    connectionRefused,
    socket,          // another socket error
    headersTooLarge, // more than HttpAnswerReader::maxHeaderBytes
    tooManyHeaders,  // more than HttpAnswerReader::maxHeaderLines
    badFraming,      // an unreadable or contradictory Content-Length, Transfer-Encoding or chunk size
    undecodable,     // a gzip or deflate body that does not decode, or ends before its data does
    expandsTooFar,   // see HttpAnswerReader::maxExpansion
    insecureRedirect,
    tooManyRedirects,
};

// Reads one HTTP/1.1 answer from the bytes a connection delivers, in whatever pieces they come, with
// bounds on everything the server sends: the header section's size and line count (interim 1xx answers
// and a chunked body's trailers included) and the body's decoded size. The body may be sized by
// Content-Length, chunked, or run to the end of the stream. gzip (one member or several) and deflate
// (zlib-wrapped or raw) bodies are decoded as they arrive. Knows nothing of sockets, so that any bytes can
// be put through it.
class HttpAnswerReader
{
public:
    static constexpr qint64 maxHeaderBytes = 64 * 1024;
    static constexpr int maxHeaderLines = 100;
    // A chunk-size line is a hexadecimal number and perhaps extensions; none is anywhere near this long.
    static constexpr qsizetype maxChunkSizeLine = 1024;
    // A compressed body that has decoded to this much, at more than `maxExpansion` times its size on the
    // wire, is taken for a decompression bomb.
    static constexpr qint64 expansionCheckedFrom = 10 * 1024 * 1024;
    static constexpr qint64 maxExpansion = 40;

    enum class Result
    {
        reading,
        answered, // the whole answer arrived (or the answer was no HTTP at all: status() is none)
        tooLarge, // the head arrived; the body was declared or grew past the limit
        redirect, // the head of a redirect with a Location arrived; see location()
        failed,   // see failure()
    };

    explicit HttpAnswerReader(qint64 maxBodyBytes);
    ~HttpAnswerReader();
    HttpAnswerReader(HttpAnswerReader&&) noexcept;
    HttpAnswerReader& operator=(HttpAnswerReader&&) noexcept;

    // What the connection delivered next; ignored once the answer has a result.
    void read(const QByteArray& bytes);
    // The server ended the stream (a TCP close or a TLS close_notify alike).
    void endOfStream();

    Result result() const { return m_result; }
    bool isDone() const { return m_result != Result::reading; }
    HttpFailure failure() const { return m_failure; }
    qint64 bytesRead() const { return m_bytesRead; }

    bool hasHead() const { return m_hasHead; }
    std::optional<int> status() const { return m_status; }
    // The header's value, repeated headers joined with ", "; none when absent or empty.
    std::optional<QByteArray> header(const QByteArray& name) const;
    const QByteArray& location() const { return m_location; }
    // The decoded body (complete only when answered).
    const QByteArray& body() const { return m_body; }
    QByteArray takeBody() { return std::exchange(m_body, {}); }
    void discardBody() { m_body.clear(); }

private:
    class Decoder;
    enum class Phase
    {
        head,
        body,
    };
    enum class Framing
    {
        none,
        length,
        chunked,
        untilClose,
    };
    enum class ChunkStep
    {
        size,
        data,
        dataEnd,
        trailers,
    };

    void process();
    bool processHead();
    bool processBody();
    bool startBody();
    bool takeLine(QByteArray& line, bool counted);
    bool feed(const QByteArray& wire);
    bool hasHeader(const QByteArray& name) const;
    void complete();
    void fail(HttpFailure failure);
    void finish(Result result);

    qint64 m_maxBodyBytes;
    Result m_result = Result::reading;
    HttpFailure m_failure = HttpFailure::none;
    Phase m_phase = Phase::head;
    QByteArray m_in;
    qint64 m_bytesRead = 0;
    qint64 m_headBytes = 0;
    int m_headLines = 0;
    bool m_sawStatusLine = false;
    bool m_hasHead = false;
    std::optional<int> m_status;
    QList<std::pair<QByteArray, QByteArray>> m_headers; // names in lower case
    QByteArray m_location;
    Framing m_framing = Framing::none;
    qint64 m_remaining = 0;
    ChunkStep m_chunkStep = ChunkStep::size;
    std::unique_ptr<Decoder> m_decoder;
    qint64 m_wireBodyBytes = 0;
    QByteArray m_body;
};

} // namespace NightcastKit
