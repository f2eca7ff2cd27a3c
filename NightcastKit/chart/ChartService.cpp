#include "NightcastKit/chart/ChartService.h"

#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/network/ServiceHost.h"
#include "NightcastSupport/Trust.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QHash>
#include <QImageReader>
#include <QKeySequence>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

class ChartErrorTexts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::ChartError)
};

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::ChartService)
};

} // namespace

ChartError::ChartError(Kind kind, int status, std::optional<QString> contentType, qint64 limitBytes)
    : m_kind(kind)
    , m_status(status)
    , m_contentType(std::move(contentType))
    , m_limitBytes(limitBytes)
    , m_what(description().toUtf8())
{}

ChartError ChartError::badStatus(int status)
{
    return ChartError(Kind::badStatus, status, std::nullopt);
}

ChartError ChartError::notAnImage(std::optional<QString> contentType)
{
    return ChartError(Kind::notAnImage, 0, std::move(contentType));
}

ChartError ChartError::tooLarge(qint64 limitBytes)
{
    return ChartError(Kind::tooLarge, 0, std::nullopt, limitBytes);
}

ChartError ChartError::noService()
{
    return ChartError(Kind::noService, 0, std::nullopt);
}

QString ChartError::description() const
{
    switch (m_kind) {
    case Kind::badStatus:
        return ChartErrorTexts::tr("The Nightcast Chart server answered with status %1.").arg(m_status);
    case Kind::notAnImage:
        return ChartErrorTexts::tr("The server did not return an image (%1).")
            .arg(m_contentType.value_or(ChartErrorTexts::tr("no content type")));
    case Kind::tooLarge: {
        constexpr qint64 megabyte = 1024 * 1024;
        const QString limit = m_limitBytes % megabyte == 0
                                  ? ChartErrorTexts::tr("%1 MB").arg(m_limitBytes / megabyte)
                                  : ChartErrorTexts::tr("%1 bytes").arg(m_limitBytes);
        return ChartErrorTexts::tr("The chart is too large (more than %1).").arg(limit);
    }
    case Kind::noService:
        return ChartErrorTexts::tr("No chart service is set. Choose one in Settings (%1).")
            .arg(QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText));
    }
    Q_UNREACHABLE();
}

TransportError::TransportError(QNetworkReply::NetworkError code, QString description)
    : m_code(code)
    , m_description(std::move(description))
    , m_what(m_description.toUtf8())
{}

ChartService::ChartService(QNetworkAccessManager* manager, int timeoutMs, qint64 maxBodyBytes)
    : m_manager(manager)
    , m_timeoutMs(timeoutMs)
    , m_maxBodyBytes(maxBodyBytes)
{}

namespace {

// Qt keeps a connection to a host open for the next request and sends that request with the TLS settings
// the connection was opened with, whatever the request carries; a failed handshake leaves that
// connection behind as well. So a request whose trust differs from the one `given` was first used with
// (a new extra certificate chosen in Settings) goes through a manager of that trust's own, made once,
// and the manager's connections only ever carry one trust. Forgetting the given manager's connections
// instead would strand its transfers in flight until their time-out.
QNetworkAccessManager* managerForTrust(QNetworkAccessManager* given, const QSslConfiguration& trust)
{
    struct Managers
    {
        QHash<const QNetworkAccessManager*, QSslConfiguration> firstTrust;
        QList<std::pair<QSslConfiguration, QPointer<QNetworkAccessManager>>> others;
    };
    // Never destroyed: at the end of the process the TLS library may be gone before them.
    thread_local Managers& managers = *new Managers;
    const auto first = managers.firstTrust.constFind(given);
    if (first == managers.firstTrust.cend()) {
        managers.firstTrust.insert(given, trust);
        return given;
    }
    if (*first == trust)
        return given;
    for (const auto& [otherTrust, other] : std::as_const(managers.others))
        if (other && other->parent() == given && otherTrust == trust)
            return other;
    // A child of the given manager, so it goes with it, on its thread.
    auto* other = new QNetworkAccessManager(given);
    other->setTransferTimeout(given->transferTimeout());
    other->setRedirectPolicy(given->redirectPolicy());
    managers.others.append({trust, other});
    return other;
}

QNetworkRequest chartRequest(const QString& key, const QDateTime& at, int timeoutMs)
{
    QNetworkRequest request(Starvault::chartImageURL(key, at));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(timeoutMs);
    return request;
}

// What the reply's handlers learn while the transfer runs.
struct Transfer
{
    QByteArray body;
    bool tooLarge = false;
    bool pastDeadline = false;
    bool resent = false; // sent a second time, and ended there
    int requestsSent = 0;
};

// Aborting from inside one of the reply's own signals would resume the download coroutine there; a
// queued abort lets the signal finish first.
void abortLater(const QPointer<QNetworkReply>& reply)
{
    QMetaObject::invokeMethod(
        reply.data(),
        [reply] {
            if (reply && reply->isRunning())
                reply->abort();
        },
        Qt::QueuedConnection);
}

// Watches the transfer: stops reading once the body passes `limit` (declared or received, counted after
// decompression, since the reply hands out decoded bytes), ends it at the deadline, and lets Qt send the
// request again at most once after a connection closed unanswered.
void watch(const QPointer<QNetworkReply>& reply, const std::shared_ptr<Transfer>& transfer, qint64 limit,
           int deadlineMs)
{
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, limit] {
        bool known = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > limit && !transfer->tooLarge) {
            transfer->tooLarge = true;
            abortLater(reply);
        }
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, transfer, limit] {
        if (transfer->tooLarge) {
            reply->skip(reply->bytesAvailable());
            return;
        }
        transfer->body += reply->read(limit + 1 - transfer->body.size());
        if (transfer->body.size() > limit) {
            transfer->tooLarge = true;
            transfer->body.clear();
            abortLater(reply);
        }
    });
    // Qt sends the GET again, up to three more times, when the connection closes before any answer, and
    // offers no way to turn that off. The transfer ends as soon as it has been sent a second time; the
    // abort is immediate because each turn of the event loop lets another sending through.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [reply, transfer] {
        if (++transfer->requestsSent == 2 && reply->isRunning()) {
            transfer->resent = true;
            reply->abort();
        }
    });
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, transfer] {
        transfer->pastDeadline = true;
        if (reply)
            reply->abort();
    });
    deadline->start(deadlineMs);
}

// Qt's own text, except where it leaves out the reason: its archive-bomb check ends a body that grows
// far beyond its compressed size with "Decompression failed: " and nothing after it.
QString describe(const QNetworkReply& reply)
{
    const QString text = reply.errorString().trimmed();
    // OpenSSL's words for a first answer that is no TLS record at all: most often plain HTTP, a server
    // that speaks no HTTPS on this port.
    if (reply.error() == QNetworkReply::SslHandshakeFailedError &&
        text.contains(u"wrong version number"_s, Qt::CaseInsensitive))
        return Texts::tr("The chart service did not answer over HTTPS (%1).").arg(reply.url().authority());
    if (text.endsWith(u':'))
        return text + u' ' + ChartErrorTexts::tr("the body expands to far more than its compressed size.");
    return text;
}

void requireImageType(const std::optional<QString>& contentType)
{
    if (!contentType)
        throw ChartError::notAnImage(std::nullopt);
    if (!contentType->toLower().startsWith(u"image/"_s))
        throw ChartError::notAnImage(contentType);
}

TransportError timedOut()
{
    return TransportError(QNetworkReply::TimeoutError, Texts::tr("The request timed out."));
}

} // namespace

QCoro::Task<ChartImage> ChartService::fetchChart(QString key, std::stop_token stop) const
{
    if (stop.stop_requested())
        throw Cancelled();

    // The build's stand-in host can never resolve; saying so beats "Host ... not found".
    if (ServiceHost::isPlaceholder(Starvault::host()))
        throw ChartError::noService();

    // The service may be gone once this coroutine has waited (its owner closed), so nothing of it is
    // used after the first wait.
    QNetworkAccessManager* const manager = m_manager;
    const int timeoutMs = m_timeoutMs;
    const qint64 limit = m_maxBodyBytes;

    QNetworkRequest request = chartRequest(key, QDateTime::currentDateTimeUtc(), timeoutMs);
    // Only a process's first transfers can wait here, while the TLS settings are still being built.
    request.setSslConfiguration(co_await NightcastSupport::Trust::configurationWhenReady());
    if (stop.stop_requested())
        throw Cancelled();
    QPointer<QNetworkReply> reply = managerForTrust(manager, request.sslConfiguration())->get(request);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    const auto transfer = std::make_shared<Transfer>();
    watch(reply, transfer, limit, timeoutMs);
    // Aborting from inside request_stop() would resume this coroutine inside the caller's stop request;
    // the queued abort lets the caller finish first.
    const std::stop_callback abortOnStop(stop, [reply] {
        if (reply)
            abortLater(reply);
    });

    co_await reply.data();

    if (stop.stop_requested())
        throw Cancelled();
    if (!reply)
        throw TransportError(QNetworkReply::OperationCanceledError,
                             ChartErrorTexts::tr("The transfer was closed."));

    // Whatever Qt made of an answer afterwards (a redirect it could not follow, an error status), the
    // server's status is the answer.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        throw ChartError::badStatus(status.toInt());
    std::optional<QString> contentType;
    if (reply->hasRawHeader("Content-Type"))
        contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    // Status, then type, then size: a page that is not a chart is named for what it is, however long.
    if (transfer->tooLarge) {
        requireImageType(contentType);
        throw ChartError::tooLarge(limit);
    }
    if (transfer->pastDeadline)
        throw timedOut();
    if (transfer->resent)
        throw TransportError(QNetworkReply::RemoteHostClosedError, Texts::tr("Connection closed"));
    if (reply->error() != QNetworkReply::NoError) {
        // Qt ends a transfer that outlived its idle time-out as "Operation canceled", the same words as
        // a cancellation; the user is told what really happened.
        if (reply->error() == QNetworkReply::OperationCanceledError)
            throw timedOut();
        throw TransportError(reply->error(), describe(*reply));
    }
    transfer->body += reply->read(limit + 1 - transfer->body.size());
    co_return accept(status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt, contentType,
                     std::move(transfer->body), limit);
}

ChartImage ChartService::accept(std::optional<int> status, const std::optional<QString>& contentType,
                                QByteArray body, qint64 maxBodyBytes)
{
    if (!status)
        throw ChartError::badStatus(-1);
    if (*status != 200)
        throw ChartError::badStatus(*status);
    requireImageType(contentType);
    if (body.size() > maxBodyBytes)
        throw ChartError::tooLarge(maxBodyBytes);
    if (body.isEmpty())
        throw ChartError::notAnImage(contentType);
    return ChartImage{std::move(body), QDateTime::currentDateTimeUtc()};
}

namespace {
std::atomic<int> s_chartDecodes{0};
} // namespace

int Testing::chartDecodes()
{
    return s_chartDecodes.load(std::memory_order_relaxed);
}

namespace {

bool hasChartProportions(QSize pixels)
{
    return qint64(pixels.width()) <= qint64(maxChartAspect) * pixels.height() &&
           qint64(pixels.height()) <= qint64(maxChartAspect) * pixels.width();
}

// The size the image's header declares, before any pixel is decoded; invalid when it declares none.
QSize declaredSize(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size();
}

} // namespace

std::optional<QString> chartShapeProblem(const QByteArray& data)
{
    const QSize pixels = declaredSize(data);
    if (!pixels.isValid() || pixels.isEmpty() || hasChartProportions(pixels))
        return std::nullopt;
    return Texts::tr(
               "The downloaded image is %1 x %2 pixels, which is not a chart: a chart is at most %3 times "
               "as wide as it is high, or as high as it is wide.")
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(maxChartAspect);
}

std::optional<QImage> decodeChartImage(const QByteArray& data)
{
    s_chartDecodes.fetch_add(1, std::memory_order_relaxed);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Checked on the header, before the pixels are decoded; the decoded size is checked again below, as a
    // format may declare none.
    if (const QSize declared = reader.size();
        declared.isValid() && !declared.isEmpty() && !hasChartProportions(declared))
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull() || !hasChartProportions(image.size()))
        return std::nullopt;
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace NightcastKit
