#pragma once

#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"
#include "OwlcrestLib/OwlcrestCore/VersionNumber.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>

namespace OwlcrestCore {

// What a version file announced.
struct PublishedVersion
{
    VersionNumber number;
    std::optional<QUrl> download;

    bool operator==(const PublishedVersion&) const = default;
};

struct UpdateCheckFailure
{
    enum class Kind
    {
        httpStatus, // the site answered with a status other than 200
        network,    // no HTTP answer at all
        unreadable, // the installed or the published version could not be read
    };

    Kind kind = Kind::network;
    int status = 0; // the HTTP status, for httpStatus only

    static UpdateCheckFailure httpStatus(int status) { return {Kind::httpStatus, status}; }
    static UpdateCheckFailure network() { return {Kind::network, 0}; }
    static UpdateCheckFailure unreadable() { return {Kind::unreadable, 0}; }

    bool operator==(const UpdateCheckFailure&) const = default;
};

struct UpdateCheckResult
{
    struct UpToDate
    {
        VersionNumber installed;
        bool operator==(const UpToDate&) const = default;
    };
    struct UpdateAvailable
    {
        VersionNumber installed;
        VersionNumber online;
        QUrl download;
        bool operator==(const UpdateAvailable&) const = default;
    };
    struct Failed
    {
        UpdateCheckFailure failure;
        bool operator==(const Failed&) const = default;
    };

    std::variant<UpToDate, UpdateAvailable, Failed> value;

    static UpdateCheckResult upToDate(const VersionNumber& installed) { return {UpToDate{installed}}; }
    static UpdateCheckResult updateAvailable(const VersionNumber& installed, const VersionNumber& online,
                                             const QUrl& download)
    {
        return {UpdateAvailable{installed, online, download}};
    }
    static UpdateCheckResult failed(const UpdateCheckFailure& failure) { return {Failed{failure}}; }

    bool operator==(const UpdateCheckResult&) const = default;
};

// The body and HTTP status of a fetch; status 0 when the answer was not HTTP.
struct FetchResponse
{
    QByteArray data;
    int status = 0;
};

// A transfer that failed before any HTTP answer; the text is Qt's.
class FetchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Fetches a URL; throws FetchError (or anything else) when there is no answer.
using Fetch = std::function<QCoro::Task<FetchResponse>(const QUrl&)>;

namespace UpdateCheck {

inline constexpr qsizetype maximumFileSize = 4096;

// Reads a version file: "key: value" lines, '#' comments, first occurrence of a key wins, keys in any
// letter case. Needs a usable "version" and a non-negative integer "build"; a "download" off the
// product site is dropped. None for more than 4096 bytes or bytes that are not UTF-8.
std::optional<PublishedVersion> parse(const QByteArray& data);

// Update available when the published number is newer; the download falls back to the app's page.
UpdateCheckResult evaluate(const VersionNumber& installed, const PublishedVersion& published,
                           OwlcrestSite::App app);

// One GET with a fresh network manager (no cache, no stored cookies), a 10 s time-out and the
// check's two headers; certificate checks stay on, NIGHTCAST_EXTRA_CA adds one trusted certificate.
QCoro::Task<FetchResponse> fetchOverTheNetwork(const QUrl& url);

// Never throws: every way the check can end is a result.
QCoro::Task<UpdateCheckResult> check(OwlcrestSite::App app, std::optional<VersionNumber> installed,
                                     Fetch fetch);

} // namespace UpdateCheck

} // namespace OwlcrestCore
