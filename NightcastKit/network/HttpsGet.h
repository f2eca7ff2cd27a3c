#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QSslSocket;
class QTimer;

namespace NightcastKit {

// One GET over HTTPS (HTTP/1.1) on a connection of its own, read with bounds on everything the server
// sends: the header section's size and line count, the body's decoded size and the whole transfer's
// time. The body may be sized by Content-Length, chunked, or run to the end of the connection, which a
// TCP close or a TLS close_notify marks alike. gzip and deflate bodies are decoded as they arrive.
// Redirects to https addresses are followed; the TLS settings are used as given, and a certificate they
// do not trust ends the transfer (no error is ever ignored).
//
// Lives on the thread that made it, and finishes (finished(), once, never from inside start() or
// abort()) on that thread.
class HttpsGet : public QObject
{
    Q_OBJECT

public:
    // The header section (status line, header lines and their line ends) of one answer; so are a chunked
    // body's trailers.
    static constexpr qint64 maxHeaderBytes = 64 * 1024;
    static constexpr int maxHeaderLines = 100;
    static constexpr int maxRedirects = 50;
    // A compressed body that has decoded to this much, at more than `maxExpansion` times its size on the
    // wire, is taken for a decompression bomb.
    static constexpr qint64 expansionCheckedFrom = 10 * 1024 * 1024;
    static constexpr qint64 maxExpansion = 40;

    enum class Failure
    {
        none,
        aborted,
        timedOut,
        closed, // the connection ended before the answer did
        tls,    // the handshake or the TLS layer failed; see socketErrorText()
        hostNotFound,
        connectionRefused,
        socket,          // another socket error; see socketErrorText()
        headersTooLarge, // more than maxHeaderBytes
        tooManyHeaders,  // more than maxHeaderLines
        badFraming,      // an unreadable Content-Length or chunk size
        undecodable,     // a gzip or deflate body that does not decode
        expandsTooFar,   // see maxExpansion
        insecureRedirect,
        tooManyRedirects,
    };
    enum class State
    {
        running,
        answered, // the whole answer arrived
        tooLarge, // the answer's head arrived; its body was declared or grew past the limit
        failed,
    };

    HttpsGet(QUrl url, QSslConfiguration trust, qint64 maxBodyBytes, int timeoutMs,
             QObject* parent = nullptr);
    // A transfer still running then finishes as aborted, before the object goes.
    ~HttpsGet() override;

    void start();
    // Ends the transfer as aborted; does nothing once it has finished.
    void abort();

    State state() const { return m_state; }
    bool isFinished() const { return m_state != State::running; }
    Failure failure() const { return m_failure; }
    // The socket's own words for Failure::tls and Failure::socket.
    const QString& socketErrorText() const { return m_socketErrorText; }
    // The address asked last (after redirects).
    const QUrl& url() const { return m_url; }

    // Known once an answer's head has arrived, whatever happened after it; status() is none when the
    // answer was not HTTP.
    bool hasHead() const { return m_hasHead; }
    std::optional<int> status() const { return m_status; }
    // The header's value, repeated headers joined with ", "; none when absent or empty.
    std::optional<QByteArray> header(const QByteArray& name) const;
    // The decoded body (complete only when answered()).
    const QByteArray& body() const { return m_body; }
    QByteArray takeBody() { return std::exchange(m_body, {}); }

    // How many times the GET has been sent, redirects included.
    int requestsSent() const { return m_requestsSent; }

signals:
    void requestSent();
    void finished();

private:
    class Decoder;
    enum class Phase
    {
        connecting,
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

    void connectSocket();
    void sendRequest();
    void onReadyRead();
    void onEndOfStream();
    void onSocketError();
    void process();
    bool processHead();
    bool processBody();
    bool startBody();
    bool takeLine(QByteArray& line, bool counted);
    bool feed(const QByteArray& wire);
    void complete();
    void fail(Failure failure, QString socketText = {});
    void finish(State state);
    void dropSocket();
    void announce();
    void redirect(const QByteArray& location);

    QUrl m_url;
    QSslConfiguration m_trust;
    qint64 m_maxBodyBytes;
    int m_timeoutMs;
    QPointer<QSslSocket> m_socket;
    QTimer* m_deadline = nullptr;

    State m_state = State::running;
    Failure m_failure = Failure::none;
    QString m_socketErrorText;
    int m_requestsSent = 0;
    int m_redirects = 0;
    bool m_resent = false;
    bool m_announced = false;

    // The answer being read on the current connection.
    Phase m_phase = Phase::connecting;
    QByteArray m_in;
    qint64 m_receivedOnConnection = 0;
    qint64 m_headBytes = 0;
    int m_headLines = 0;
    bool m_sawStatusLine = false;
    bool m_hasHead = false;
    std::optional<int> m_status;
    QList<std::pair<QByteArray, QByteArray>> m_headers; // names in lower case
    Framing m_framing = Framing::none;
    qint64 m_remaining = 0;
    ChunkStep m_chunkStep = ChunkStep::size;
    std::unique_ptr<Decoder> m_decoder;
    qint64 m_wireBodyBytes = 0;
    QByteArray m_body;
};

} // namespace NightcastKit
