#pragma once

#include "NightcastKit/network/HttpAnswerReader.h"

#include <QByteArray>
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
// Redirects to https addresses are followed, to any host and port (the new host's certificate is checked
// as the first one was); the TLS settings are used as given, and a certificate they do not trust ends the
// transfer (no error is ever ignored). The answer itself is read by HttpAnswerReader.
//
// Lives on the thread that made it, and finishes (finished(), once, never from inside start() or
// abort()) on that thread.
class HttpsGet : public QObject
{
    Q_OBJECT

public:
    // The header section (status line, header lines and their line ends) of one answer; so are a chunked
    // body's trailers.
    static constexpr qint64 maxHeaderBytes = HttpAnswerReader::maxHeaderBytes;
    static constexpr int maxHeaderLines = HttpAnswerReader::maxHeaderLines;
    static constexpr int maxRedirects = 50;
    static constexpr qint64 expansionCheckedFrom = HttpAnswerReader::expansionCheckedFrom;
    static constexpr qint64 maxExpansion = HttpAnswerReader::maxExpansion;

    using Failure = HttpFailure;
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
    bool hasHead() const { return m_reader.hasHead(); }
    std::optional<int> status() const { return m_reader.status(); }
    // The header's value, repeated headers joined with ", "; none when absent or empty.
    std::optional<QByteArray> header(const QByteArray& name) const { return m_reader.header(name); }
    // The decoded body (complete only when answered()).
    const QByteArray& body() const { return m_reader.body(); }
    QByteArray takeBody() { return m_reader.takeBody(); }

    // How many times the GET has been sent, redirects included.
    int requestsSent() const { return m_requestsSent; }

signals:
    void requestSent();
    void finished();

private:
    void connectSocket();
    void sendRequest();
    void onReadyRead();
    void onEndOfStream();
    void onSocketError();
    void takeResult();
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
    HttpAnswerReader m_reader;
};

} // namespace NightcastKit
