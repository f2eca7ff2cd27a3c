#pragma once

#include <QString>
#include <QUrl>
#include <array>
#include <optional>

// Addresses on the maker's product site: https, the product-site host, then "/larkspur/owlcrest/".
namespace OwlcrestSite {

enum class App
{
    nightcastMonitor,
    penumbrix,
    astrolabix,
};

inline constexpr std::array<App, 3> allCases{App::nightcastMonitor, App::penumbrix, App::astrolabix};

// The app's slug: "nightcast_monitor", "penumbrix", "astrolabix".
QString rawValue(App app);
// Exactly one of the three slugs, else none.
std::optional<App> appFromRawValue(const QString& rawValue);

inline constexpr QStringView basePath = u"/larkspur/owlcrest/";

// The product site's host, or host:port: OWLCREST_PRODUCT_HOST from the environment when it holds a
// usable host, else the one the library was built with.
QString host();

QUrl group();
QUrl homepage(App app);
QUrl privacyPolicy(App app);
QUrl downloadPage(App app);
QUrl versionFile(App app);

// True for an https address on the product site's host and port whose path lies under the base path
// and never climbs out of it.
bool isProductSiteURL(const QUrl& url);

} // namespace OwlcrestSite
