#include "NightcastKit/chart/ChartService.h"

#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/network/HttpsGet.h"
#include "NightcastKit/network/ServiceHost.h"
#include "NightcastSupport/Trust.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QImageReader>
#include <QKeySequence>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QScopeGuard>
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

// The word that a transfer has ended, kept by the waiting coroutine itself: a transfer that goes while it
// runs says so from its destructor, and QCoro's wait on a signal resumes through a call queued to the
// sender, which would go with it.
class TransferEnd : public QObject
{
    Q_OBJECT

signals:
    void ended();
};

} // namespace

namespace {

// Qt's own words for these faults, as the transfer reported them before it was our own; Qt's catalogue
// translates them.
QString qtText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

TransportError timedOut()
{
    return TransportError(QNetworkReply::TimeoutError, Texts::tr("The request timed out."));
}

// What a failed transfer is reported as: the code and the text the user sees.
TransportError transportError(const HttpsGet& get)
{
    using Failure = HttpsGet::Failure;
    switch (get.failure()) {
    case Failure::none:
    case Failure::aborted:
        return TransportError(QNetworkReply::OperationCanceledError,
                              ChartErrorTexts::tr("The transfer was closed."));
    case Failure::timedOut:
        return timedOut();
    case Failure::closed:
        return TransportError(QNetworkReply::RemoteHostClosedError, Texts::tr("Connection closed"));
    case Failure::tls:
        // OpenSSL's words for a first answer that is no TLS record at all: most often plain HTTP, a server
        // that speaks no HTTPS on this port.
        if (get.socketErrorText().contains(u"wrong version number"_s, Qt::CaseInsensitive))
            return TransportError(
                QNetworkReply::SslHandshakeFailedError,
                Texts::tr("The chart service did not answer over HTTPS (%1).").arg(get.url().authority()));
        return TransportError(QNetworkReply::SslHandshakeFailedError,
                              qtText("QHttp", "SSL handshake failed") + u": "_s + get.socketErrorText());
    case Failure::hostNotFound:
        return TransportError(QNetworkReply::HostNotFoundError,
                              qtText("QHttp", "Host %1 not found").arg(get.url().host()));
    case Failure::connectionRefused:
        return TransportError(QNetworkReply::ConnectionRefusedError, qtText("QHttp", "Connection refused"));
    case Failure::socket:
        return TransportError(QNetworkReply::UnknownNetworkError, get.socketErrorText());
    case Failure::headersTooLarge:
        return TransportError(QNetworkReply::ProtocolFailure,
                              Texts::tr("The chart service's answer has headers of more than %1 KB.")
                                  .arg(HttpsGet::maxHeaderBytes / 1024));
    case Failure::tooManyHeaders:
        return TransportError(
            QNetworkReply::ProtocolFailure,
            Texts::tr("The chart service's answer has more than %1 headers.").arg(HttpsGet::maxHeaderLines));
    case Failure::badFraming:
        return TransportError(QNetworkReply::ProtocolFailure,
                              Texts::tr("The chart service's answer does not say its length readably."));
    case Failure::undecodable:
        return TransportError(QNetworkReply::UnknownContentError,
                              qtText("QHttp", "Decompression failed: %1")
                                  .arg(ChartErrorTexts::tr("the body is not the compressed data it says.")));
    case Failure::expandsTooFar:
        return TransportError(
            QNetworkReply::UnknownContentError,
            qtText("QHttp", "Decompression failed: %1")
                .arg(ChartErrorTexts::tr("the body expands to far more than its compressed size.")));
    case Failure::insecureRedirect:
        return TransportError(QNetworkReply::InsecureRedirectError, qtText("QHttp", "Insecure redirect"));
    case Failure::tooManyRedirects:
        return TransportError(QNetworkReply::TooManyRedirectsError, qtText("QHttp", "Too many redirects"));
    }
    Q_UNREACHABLE();
}

void requireImageType(const std::optional<QString>& contentType)
{
    if (!contentType)
        throw ChartError::notAnImage(std::nullopt);
    if (!contentType->toLower().startsWith(u"image/"_s))
        throw ChartError::notAnImage(contentType);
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
    const QPointer<QNetworkAccessManager> manager = m_manager;
    const int timeoutMs = m_timeoutMs;
    const qint64 limit = m_maxBodyBytes;

    const QUrl url = Starvault::chartImageURL(key, QDateTime::currentDateTimeUtc());
    // Only a process's first transfers can wait here, while the TLS settings are still being built.
    const QSslConfiguration trust = co_await NightcastSupport::Trust::configurationWhenReady();
    if (stop.stop_requested())
        throw Cancelled();
    // A child of the manager, so that whoever ends the manager's transfers ends this one too. Each
    // download has a connection of its own, made with the trust of this moment.
    QPointer<HttpsGet> get = new HttpsGet(url, trust, limit, timeoutMs, manager.data());
    const auto release = qScopeGuard([get] {
        if (get)
            get->deleteLater();
    });
    // Aborting from inside request_stop() would resume this coroutine inside the caller's stop request;
    // the queued abort lets the caller finish first.
    const std::stop_callback abortOnStop(stop, [get] {
        QMetaObject::invokeMethod(
            get.data(),
            [get] {
                if (get)
                    get->abort();
            },
            Qt::QueuedConnection);
    });
    TransferEnd end;
    QObject::connect(get.data(), &HttpsGet::finished, &end, &TransferEnd::ended);
    get->start();
    if (!get->isFinished())
        co_await qCoro(&end, &TransferEnd::ended);

    if (stop.stop_requested())
        throw Cancelled();
    if (!get)
        throw TransportError(QNetworkReply::OperationCanceledError,
                             ChartErrorTexts::tr("The transfer was closed."));

    // Whatever happened after the answer's head (a time-out, a body past the limit), the server's status
    // is the answer.
    const std::optional<int> status = get->hasHead() ? get->status() : std::nullopt;
    if (status && *status != 200)
        throw ChartError::badStatus(*status);
    std::optional<QString> contentType;
    if (const auto type = get->header("Content-Type"))
        contentType = QString::fromLatin1(*type);
    // Status, then type, then size: a page that is not a chart is named for what it is, however long.
    if (get->state() == HttpsGet::State::tooLarge) {
        requireImageType(contentType);
        throw ChartError::tooLarge(limit);
    }
    if (get->state() == HttpsGet::State::failed)
        throw transportError(*get);
    co_return accept(get->hasHead() ? status : std::nullopt, contentType, get->takeBody(), limit);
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

#include "ChartService.moc"
