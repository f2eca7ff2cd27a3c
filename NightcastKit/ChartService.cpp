#include "NightcastKit/ChartService.h"

#include "NightcastKit/Cancellation.h"
#include "NightcastKit/ServiceHost.h"
#include "NightcastKit/Starvault.h"
#include "NightcastSupport/Trust.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QKeySequence>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace NightcastKit {

ChartError::ChartError(Kind kind, int status, std::optional<QString> contentType)
    : m_kind(kind)
    , m_status(status)
    , m_contentType(std::move(contentType))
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

ChartError ChartError::noService()
{
    return ChartError(Kind::noService, 0, std::nullopt);
}

QString ChartError::description() const
{
    switch (m_kind) {
    case Kind::badStatus:
        return u"The Nightcast Chart server answered with status "_s + QString::number(m_status) + u"."_s;
    case Kind::notAnImage:
        return u"The server did not return an image ("_s + m_contentType.value_or(u"no content type"_s) +
               u")."_s;
    case Kind::noService:
        return u"No chart service is set. Choose one in Settings (%1)."_s.arg(
            QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText));
    }
    Q_UNREACHABLE();
}

TransportError::TransportError(QNetworkReply::NetworkError code, QString description)
    : m_code(code)
    , m_description(std::move(description))
    , m_what(m_description.toUtf8())
{}

ChartService::ChartService(QNetworkAccessManager* manager, int timeoutMs)
    : m_manager(manager)
    , m_timeoutMs(timeoutMs)
{}

namespace {

QNetworkRequest chartRequest(const QString& key, const QDateTime& at, int timeoutMs)
{
    QNetworkRequest request(Starvault::chartImageURL(key, at));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(timeoutMs);
    return request;
}

// Qt marks answers with a status of 400 or more as errors too; those are the server's answer, not a
// failed transfer.
bool isTransportFailure(const QNetworkReply& reply, const QVariant& status)
{
    if (reply.error() == QNetworkReply::NoError)
        return false;
    return !status.isValid() || status.toInt() < 400;
}

} // namespace

QCoro::Task<ChartImage> ChartService::fetchChart(QString key, std::stop_token stop) const
{
    if (stop.stop_requested())
        throw Cancelled();

    // The build's stand-in host can never resolve; saying so beats "Host ... not found".
    if (ServiceHost::isPlaceholder(Starvault::host()))
        throw ChartError::noService();

    QNetworkRequest request = chartRequest(key, QDateTime::currentDateTimeUtc(), m_timeoutMs);
    // Only a process's first transfers can wait here, while the trusted roots are still being read.
    request.setSslConfiguration(co_await NightcastSupport::Trust::configurationWhenReady());
    if (stop.stop_requested())
        throw Cancelled();
    QPointer<QNetworkReply> reply = m_manager->get(request);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    // Aborting from inside request_stop() would resume this coroutine inside the caller's stop request;
    // the queued abort lets the caller finish first.
    const std::stop_callback abortOnStop(stop, [reply] {
        if (!reply)
            return;
        QMetaObject::invokeMethod(
            reply.data(),
            [reply] {
                if (reply)
                    reply->abort();
            },
            Qt::QueuedConnection);
    });

    co_await reply.data();

    if (stop.stop_requested())
        throw Cancelled();
    if (!reply)
        throw TransportError(QNetworkReply::OperationCanceledError, u"The transfer was closed."_s);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(*reply, status)) {
        // Qt ends a transfer that outlived its time-out as "Operation canceled", the same words as a
        // cancellation; the user is told what really happened.
        if (reply->error() == QNetworkReply::OperationCanceledError)
            throw TransportError(
                QNetworkReply::TimeoutError,
                QCoreApplication::translate("NightcastKit::ChartService", "The request timed out."));
        throw TransportError(reply->error(), reply->errorString());
    }
    if (!status.isValid())
        throw ChartError::badStatus(-1);
    if (status.toInt() != 200)
        throw ChartError::badStatus(status.toInt());

    if (!reply->hasRawHeader("Content-Type"))
        throw ChartError::notAnImage(std::nullopt);
    const QString contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    if (!contentType.toLower().startsWith(u"image/"_s))
        throw ChartError::notAnImage(contentType);

    QByteArray body = reply->readAll();
    if (body.isEmpty())
        throw ChartError::notAnImage(contentType);

    co_return ChartImage{std::move(body), QDateTime::currentDateTimeUtc()};
}

} // namespace NightcastKit
