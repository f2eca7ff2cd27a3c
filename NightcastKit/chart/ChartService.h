#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QNetworkReply>
#include <QString>
#include <exception>
#include <optional>
#include <stop_token>

class QNetworkAccessManager;

namespace NightcastKit {

// A downloaded chart: the bytes exactly as received and the time the answer was accepted.
struct ChartImage
{
    QByteArray data;
    QDateTime fetchedAt;

    friend bool operator==(const ChartImage&, const ChartImage&) = default;
};

// The chart service answered, but not with a chart. Its description is shown to the user as it is.
class ChartError : public std::exception
{
public:
    enum class Kind
    {
        badStatus,  // not HTTP 200; status() is the code, or -1 when the answer was not HTTP at all
        notAnImage, // 200 without an image; contentType() is the header as received, if there was one
        tooLarge,   // the body declared or grew past limitBytes(); reading stopped there
        noService,  // no chart service is chosen yet, so nothing was asked
    };

    static ChartError badStatus(int status);
    static ChartError notAnImage(std::optional<QString> contentType);
    static ChartError tooLarge(qint64 limitBytes);
    static ChartError noService();

    Kind kind() const { return m_kind; }
    int status() const { return m_status; }
    const std::optional<QString>& contentType() const { return m_contentType; }
    qint64 limitBytes() const { return m_limitBytes; }

    QString description() const;
    const char* what() const noexcept override { return m_what.constData(); }

    friend bool operator==(const ChartError& a, const ChartError& b)
    {
        return a.m_kind == b.m_kind && a.m_status == b.m_status && a.m_contentType == b.m_contentType &&
               a.m_limitBytes == b.m_limitBytes;
    }

private:
    ChartError(Kind kind, int status, std::optional<QString> contentType, qint64 limitBytes = 0);

    Kind m_kind;
    int m_status = 0;
    std::optional<QString> m_contentType;
    qint64 m_limitBytes = 0;
    QByteArray m_what;
};

// The transfer itself failed (no connection, TLS, time-out, a dropped connection): Qt's error code and
// its own text.
class TransportError : public std::exception
{
public:
    TransportError(QNetworkReply::NetworkError code, QString description);

    QNetworkReply::NetworkError code() const { return m_code; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QNetworkReply::NetworkError m_code;
    QString m_description;
    QByteArray m_what;
};

// The client of the chart service. It keeps no state beyond the manager it was given, so one copy may be
// used by several callers on the manager's thread. Each download runs over a connection of its own
// (HttpsGet), made a child of the manager, so that ending the manager's children ends the downloads.
class ChartService
{
public:
    // A deadline for the whole transfer, not only for silence: a server that trickles never holds on.
    static constexpr int defaultTimeoutMs = 20000;
    static constexpr qint64 defaultMaxBodyBytes = 16 * 1024 * 1024;

    explicit ChartService(QNetworkAccessManager* manager, int timeoutMs = defaultTimeoutMs,
                          qint64 maxBodyBytes = defaultMaxBodyBytes);

    // Downloads the current chart of a site: one GET, never answered from a cache, with no headers of
    // our own, sent again at most once when a connection closes unanswered. Throws ChartError when the answer
    // is not an image or its body (decompressed) exceeds maxBodyBytes(), TransportError when the
    // transfer fails or outlives timeoutMs(), and Cancelled when `stop` is requested before the answer
    // is accepted (the transfer is then aborted). A stop must be requested from the thread that runs
    // the download.
    QCoro::Task<ChartImage> fetchChart(QString key, std::stop_token stop = {}) const;

    // The checks a complete answer must pass to be a chart: status 200 (none: the answer was not HTTP),
    // an image type, and a body that is neither empty nor past the limit. Throws ChartError otherwise.
    static ChartImage accept(std::optional<int> status, const std::optional<QString>& contentType,
                             QByteArray body, qint64 maxBodyBytes);

    QNetworkAccessManager* manager() const { return m_manager; }
    int timeoutMs() const { return m_timeoutMs; }
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }

private:
    QNetworkAccessManager* m_manager;
    int m_timeoutMs;
    qint64 m_maxBodyBytes;
};

// A chart's bytes as an image at one point per pixel, whatever resolution the file declares; none when
// they do not decode or their proportions are not a chart's (chartShapeProblem). The image reader's
// allocation limit stays on, so a file that declares an enormous image is refused here instead of exhausting
// memory. Safe on any thread. A chart is drawn with its key under it at its own width, so an image of a few
// hundred bytes that declares 150000 x 1 pixels would take hundreds of megabytes to show. No chart is more
// than this many times as wide as it is high, or as high as it is wide; decodeChartImage refuses any other
// image.
inline constexpr int maxChartAspect = 16;

// What is wrong with the proportions of the image `data` declares, for the user; none when they are a
// chart's or the image does not even declare a size.
std::optional<QString> chartShapeProblem(const QByteArray& data);

std::optional<QImage> decodeChartImage(const QByteArray& data);

namespace Testing {
// How many times decodeChartImage has run in this process, on any thread; tests read it to tell that a
// chart is decoded once on its way to the screen.
int chartDecodes();
} // namespace Testing

} // namespace NightcastKit
