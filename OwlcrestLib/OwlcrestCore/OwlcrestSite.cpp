/*
 * Builds product-site addresses from one validated root and checks whether a given address belongs
 * to that site. Each call works out the root again, from the environment first and then from the
 * built-in default, so builders and check follow the same setting. The app's slug serves as folder
 * name or as page fragment.
 */
#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"

using namespace Qt::StringLiterals;

namespace OwlcrestSite {

namespace {

constexpr int httpsPort = 443;

// A host setting is usable when "https://<setting>/" names exactly a host and maybe a port.
std::optional<QUrl> rootFor(const QString& setting)
{
    if (setting.isEmpty())
        return std::nullopt;
    const QUrl root(u"https://"_s + setting + QLatin1Char('/'), QUrl::StrictMode);
    // "host:8443" passes. "user@host" fails on the user info, "host/x" on the path "/x/", and
    // "host?x" because its path is empty.
    if (!root.isValid() || root.host().isEmpty() || !root.userInfo().isEmpty() || root.path() != u"/")
        return std::nullopt;
    return root;
}

QUrl root()
{
    if (auto fromEnvironment = rootFor(qEnvironmentVariable("OWLCREST_PRODUCT_HOST")))
        return *fromEnvironment;
    // If the built-in setting is unusable too, the root is an empty URL, which has no host, and
    // isProductSiteURL() then accepts nothing.
    return rootFor(QString::fromUtf8(OWLCREST_PRODUCT_HOST_DEFAULT)).value_or(QUrl());
}

QUrl address(const QString& suffix)
{
    // basePath starts and ends with a slash, so suffix must not begin with one.
    return QUrl(root().toString(QUrl::RemovePath) + basePath.toString() + suffix);
}

} // namespace

QString rawValue(App app)
{
    switch (app) {
    case App::nightcastMonitor:
        return u"nightcast_monitor"_s;
    case App::penumbrix:
        return u"penumbrix"_s;
    case App::astrolabix:
        return u"astrolabix"_s;
    }
    // A new enumerator needs its own case above, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

std::optional<App> appFromRawValue(const QString& value)
{
    for (App app : allCases) {
        // The match is exact, including letter case.
        if (rawValue(app) == value)
            return app;
    }
    return std::nullopt;
}

QString host()
{
    return root().authority();
}

QUrl group()
{
    return address(u"index.html"_s);
}

QUrl homepage(App app)
{
    return address(rawValue(app) + u"/index.html"_s);
}

QUrl privacyPolicy(App app)
{
    return address(u"privacy.html#"_s + rawValue(app));
}

QUrl downloadPage(App app)
{
    return address(rawValue(app) + u"/index.html#download"_s);
}

QUrl versionFile(App app)
{
    return address(rawValue(app) + u"/version.txt"_s);
}

bool isProductSiteURL(const QUrl& url)
{
    if (url.scheme() != u"https")
        return false;
    const QUrl site = root();
    // An absent port counts as 443, so an address that writes ":443" equals one that leaves it
    // out.
    if (url.host().isEmpty() || url.host() != site.host() || url.port(httpsPort) != site.port(httpsPort))
        return false;
    // Decoded, so that an encoded "%2E%2E" cannot climb out of the base path either.
    const QString path = url.path(QUrl::FullyDecoded);
    // Two dots are refused anywhere in the path, even within a name such as "a..b".
    return path.startsWith(basePath) && !path.contains(u".."_s);
}

} // namespace OwlcrestSite
