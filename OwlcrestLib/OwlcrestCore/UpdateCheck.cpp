/*
 * Fetches a small version file and turns it into one result: up to date, update available or
 * failed. check() drives the work: it awaits the fetch function it was given, passes the body to
 * parse() and the parsed version to evaluate(). Errors on the way travel as exceptions, status
 * codes or empty optionals, and check() maps each to a kind of failure.
 */
#include "OwlcrestLib/OwlcrestCore/UpdateCheck.h"

#include "NightcastSupport/Trust.h"

#include <QCoroNetworkReply>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <memory>

using namespace Qt::StringLiterals;

namespace OwlcrestCore::UpdateCheck {

namespace {

constexpr int timeoutMilliseconds = 10000;

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case 0x0B: // vertical tab
    case 0x0C: // form feed
    case 0x85: // next line
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QStringView trimmedHorizontal(QStringView text)
{
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Returns views into text, so text must outlive the list. The loop runs one step past the end to
// emit a last line that has no break. "a\r\nb" gives "a" and "b": the empty piece between the two
// breaks is dropped.
QList<QStringView> lines(QStringView text)
{
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text.at(i))) {
            if (i > start)
                result.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

} // namespace

std::optional<PublishedVersion> parse(const QByteArray& data)
{
    if (data.size() > maximumFileSize)
        return std::nullopt;
    // Stateless makes a character cut off at the end of the data an error instead of a remainder
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError())
        return std::nullopt;

    QHash<QString, QString> values;
    for (QStringView line : lines(text)) {
        line = trimmedHorizontal(line);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = trimmedHorizontal(line.left(colon)).toString().toLower();
        if (!values.contains(key))
            values.insert(key, trimmedHorizontal(line.mid(colon + 1)).toString());
    }

    if (!values.contains(u"version"_s) || !values.contains(u"build"_s))
        return std::nullopt;
    const auto build = parseInteger(values.value(u"build"_s));
    if (!build || *build < 0)
        return std::nullopt;
    // A version that cannot be compared is refused here; evaluate() would otherwise see "not
    // newer" and report it as up to date.
    const VersionNumber number{values.value(u"version"_s), *build};
    if (!number.components())
        return std::nullopt;

    std::optional<QUrl> download;
    if (values.contains(u"download"_s)) {
        const QUrl url(values.value(u"download"_s), QUrl::StrictMode);
        if (url.isValid() && OwlcrestSite::isProductSiteURL(url))
            download = url;
    }
    return PublishedVersion{number, download};
}

UpdateCheckResult evaluate(const VersionNumber& installed, const PublishedVersion& published,
                           OwlcrestSite::App app)
{
    if (!published.number.isNewer(installed))
        return UpdateCheckResult::upToDate(installed);
    return UpdateCheckResult::updateAvailable(installed, published.number,
                                              published.download.value_or(OwlcrestSite::downloadPage(app)));
}

QCoro::Task<FetchResponse> fetchOverTheNetwork(const QUrl& url)
{
    // A manager of its own per check, so nothing is cached or kept between checks. The coroutine resumes
    // inside the reply's finished signal, where neither may be deleted, so both go once it has returned.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    // The address is copied before the first suspension, because url is a reference that the
    // coroutine does not keep alive.
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMilliseconds);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("User-Agent", "Owlcrest update check");
    request.setRawHeader("Accept-Language", "en");
    // The request is sent only once the configuration is there, so this wait does not count
    // towards the transfer time-out.
    request.setSslConfiguration(co_await NightcastSupport::Trust::configurationWhenReady());

    QNetworkReply* reply = manager->get(request);
    // A body past the file limit is cut one byte after it (which still reads as too long), so that a
    // misbehaving site cannot fill the memory. Qt reads on from the socket only while its buffer has
    // room, so once the check stops reading, the transfer stops too, however late the abort runs.
    reply->setReadBufferSize(maximumFileSize + 1);
    QByteArray body;
    bool oversized = false;
    const auto reading = QObject::connect(reply, &QIODevice::readyRead, reply, [reply, &body, &oversized] {
        if (oversized)
            return;
        // Never holds more than 4097 bytes: with 4000 already read, at most 97 more are taken.
        body += reply->read(maximumFileSize + 1 - body.size());
        if (body.size() > maximumFileSize) {
            oversized = true;
            // Queued because abort() emits finished, which would resume the coroutine while this
            // handler is still running.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    });
    co_await reply;
    // The reply outlives this coroutine until its deferred deletion, so the handler that refers to
    // body and oversized must go first.
    QObject::disconnect(reading);

    // Tested before the error, since the abort above leaves an error code below 200 that would
    // otherwise be thrown as a transport failure. The overlong body is returned instead, and
    // parse() refuses it by its size.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (oversized)
        co_return FetchResponse{body, status.isValid() ? status.toInt() : 0};
    // Qt numbers transport and proxy failures below 200; from 200 up it reports HTTP statuses, which
    // are answers, not failures.
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
        throw FetchError(reply->errorString().toStdString());
    // Collects what arrived after the last readyRead. There is room for at least one byte, so a
    // body over the limit still shows as 4097 bytes.
    body += reply->read(maximumFileSize + 1 - body.size());
    co_return FetchResponse{body, status.isValid() ? status.toInt() : 0};
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait.
// Without a readable installed version nothing is fetched.
QCoro::Task<UpdateCheckResult> check(OwlcrestSite::App app, std::optional<VersionNumber> installed,
                                     Fetch fetch)
{
    if (!installed)
        co_return UpdateCheckResult::failed(UpdateCheckFailure::unreadable());
    FetchResponse response;
    try {
        response = co_await fetch(OwlcrestSite::versionFile(app));
    } catch (...) {
        co_return UpdateCheckResult::failed(UpdateCheckFailure::network());
    }
    if (response.status == 200) {
        const auto published = parse(response.data);
        if (!published)
            co_return UpdateCheckResult::failed(UpdateCheckFailure::unreadable());
        co_return evaluate(*installed, *published, app);
    }
    // Status 0 means no HTTP answer came; a 404, by contrast, ends as httpStatus(404) with its
    // body unread.
    if (response.status == 0)
        co_return UpdateCheckResult::failed(UpdateCheckFailure::network());
    co_return UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(response.status));
}

} // namespace OwlcrestCore::UpdateCheck
