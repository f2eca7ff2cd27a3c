#include "NightcastKit/Geo.h"

#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace NightcastKit {

namespace Geo {

namespace {

constexpr double radians = std::numbers::pi / 180.0;

// The first point's share of the haversine, worked out once when it is measured against many points.
struct Origin
{
    explicit Origin(double lat, double lon)
        : phi(lat * radians)
        , cosPhi(std::cos(phi))
        , lon(lon)
    {}
    double phi;
    double cosPhi;
    double lon;
};

inline double distanceFrom(const Origin& from, double lat, double lon)
{
    const double phi = lat * radians;
    const double s = std::sin((phi - from.phi) / 2);
    const double c = from.cosPhi * std::cos(phi);
    const double t = std::sin((lon - from.lon) * radians / 2);
    // Rounding can push h a hair above 1 for antipodal points, outside asin's domain.
    const double h = std::min(std::sqrt(c * t * t + s * s), 1.0);
    return std::asin(h) * (2 * earthRadiusKm);
}

} // namespace

double distanceKm(double lat1, double lon1, double lat2, double lon2)
{
    return distanceFrom(Origin(lat1, lon1), lat2, lon2);
}

QString format(double distanceKm, Units units)
{
    const bool imperial = units == Units::imperial;
    const double value = imperial ? distanceKm / 1.609344 : distanceKm;
    // to_chars is printf's fixed conversion without the C library's locale, so the separator is always a
    // full stop and there is no grouping, whatever LC_NUMERIC the application runs under.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, value >= 10 ? 0 : 1);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    text += imperial ? QStringLiteral(" mi") : QStringLiteral(" km");
    return text;
}

} // namespace Geo

QList<NearbySite> Catalog::nearest(double toLatitude, double longitude, qsizetype limit) const
{
    Q_ASSERT_X(limit >= 0, "Catalog::nearest", "limit must not be negative");
    limit = std::clamp<qsizetype>(limit, 0, m_located.size());

    // Sorting (distance, catalog index) pairs keeps equal distances in catalog order, and only the first
    // `limit` of them need to be put in order.
    const Geo::Origin origin(toLatitude, longitude);
    std::vector<std::pair<double, qsizetype>> ranked;
    ranked.reserve(m_located.size());
    for (qsizetype i = 0; i < m_located.size(); ++i) {
        const LocatedSite& entry = m_located.at(i);
        ranked.emplace_back(Geo::distanceFrom(origin, entry.lat, entry.lon), i);
    }
    std::partial_sort(ranked.begin(), ranked.begin() + limit, ranked.end());

    QList<NearbySite> result;
    result.reserve(limit);
    for (qsizetype i = 0; i < limit; ++i)
        result.append(NearbySite{m_located.at(ranked[i].second).location, ranked[i].first});
    return result;
}

} // namespace NightcastKit
