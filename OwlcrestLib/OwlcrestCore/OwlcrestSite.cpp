#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"

namespace OwlcrestSite {

namespace {

constexpr int httpsPort = 443;

// A host setting is usable when "https://<setting>/" names exactly a host and maybe a port.
std::optional<QUrl> rootFor(const QString& setting)
{
    if (setting.isEmpty())
        return std::nullopt;
    const QUrl root(QStringLiteral("https://") + setting + QLatin1Char('/'), QUrl::StrictMode);
    if (!root.isValid() || root.host().isEmpty() || !root.userInfo().isEmpty() || root.path() != u"/")
        return std::nullopt;
    return root;
}

QUrl root()
{
    if (auto fromEnvironment = rootFor(qEnvironmentVariable("OWLCREST_PRODUCT_HOST")))
        return *fromEnvironment;
    return rootFor(QStringLiteral(OWLCREST_PRODUCT_HOST_DEFAULT)).value_or(QUrl());
}

QUrl address(const QString& suffix)
{
    return QUrl(root().toString(QUrl::RemovePath) + basePath.toString() + suffix);
}

} // namespace

QString rawValue(App app)
{
    switch (app) {
    case App::nightcastMonitor:
        return QStringLiteral("nightcast_monitor");
    case App::penumbrix:
        return QStringLiteral("penumbrix");
    case App::astrolabix:
        return QStringLiteral("astrolabix");
    }
    Q_UNREACHABLE();
}

std::optional<App> appFromRawValue(const QString& value)
{
    for (App app : allCases) {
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
    return address(QStringLiteral("index.html"));
}

QUrl homepage(App app)
{
    return address(rawValue(app) + QStringLiteral("/index.html"));
}

QUrl privacyPolicy(App app)
{
    return address(QStringLiteral("privacy.html#") + rawValue(app));
}

QUrl downloadPage(App app)
{
    return address(rawValue(app) + QStringLiteral("/index.html#download"));
}

QUrl versionFile(App app)
{
    return address(rawValue(app) + QStringLiteral("/version.txt"));
}

bool isProductSiteURL(const QUrl& url)
{
    if (url.scheme() != u"https")
        return false;
    const QUrl site = root();
    if (url.host().isEmpty() || url.host() != site.host() || url.port(httpsPort) != site.port(httpsPort))
        return false;
    // Decoded, so that an encoded "%2E%2E" cannot climb out of the base path either.
    const QString path = url.path(QUrl::FullyDecoded);
    return path.startsWith(basePath) && !path.contains(QStringLiteral(".."));
}

} // namespace OwlcrestSite
