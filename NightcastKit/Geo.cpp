#include "NightcastKit/Geo.h"

#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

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

// Where the bound below holds: latitudes within ±90° and longitudes within ±360°; false for NaN.
inline bool bounded(double lat, double lon)
{
    return std::abs(lat) <= 90 && std::abs(lon) <= 360;
}

// Whether a bounded() position is certainly farther from `from` than a distance, given as its
// floorBeyond(), so that the site can be passed over without working out its distance. It compares a
// lower bound of the h² that distanceFrom() works out, made from the same differences but without a sine
// or a cosine: sin x >= x - x³/6 and cos x >= 1 - x²/2 + x⁴/24 - x⁶/720 for |x| <= π/2, with the
// longitude difference moved (exactly) to within 180° of zero, which leaves its half-angle sine squared
// as it is. The latitude term alone settles most sites.
inline bool certainlyBeyond(const Origin& from, double lat, double lon, double floor)
{
    // Multiplying by the reciprocals rounds a little differently from dividing, far inside the margins.
    const double phi = lat * radians;
    const double a = std::abs(phi - from.phi) / 2;
    const double sinA = a - a * a * a * (1.0 / 6);
    const double latitudeTerm = sinA * sinA;
    if (latitudeTerm > floor)
        return true;
    double degrees = std::abs(lon - from.lon);
    if (degrees > 540)
        degrees = 720 - degrees;
    else if (degrees > 180)
        degrees = std::abs(degrees - 360);
    const double b = degrees * radians / 2;
    const double sinB = b - b * b * b * (1.0 / 6);
    const double p = phi * phi;
    const double cosPhi = std::max(1 - p * (1.0 / 2) + p * p * (1.0 / 24) - p * p * p * (1.0 / 720), 0.0);
    return latitudeTerm + from.cosPhi * cosPhi * sinB * sinB > floor;
}

// The bound above which a site is farther than `distanceKm`: the h² of that distance. The margins (a
// millionth of a kilometre, a hundred-millionth of h and 1e-13) are far wider than the rounding of
// either side.
inline double floorBeyond(double distanceKm)
{
    const double angle = (distanceKm + 1e-6) / (2 * earthRadiusKm);
    if (angle >= std::numbers::pi / 2)
        return std::numeric_limits<double>::infinity();
    const double h = std::sin(angle) * (1 + 1e-8) + 1e-13;
    return h < 1 ? h * h : std::numeric_limits<double>::infinity();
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
    text += imperial ? u" mi"_s : u" km"_s;
    return text;
}

} // namespace Geo

namespace {

// (distance, index into located): comparing pairs keeps equal distances in catalog order.
using Ranked = std::pair<double, qsizetype>;

// The `limit` nearest entries in one pass, nearest first. The nearest found so far are kept in a max-heap,
// and a site whose bound already puts it beyond the farthest of them is passed over without working out
// its distance; the result is the one a sort of all distances gives. Gives up (false) on a coordinate out
// of range, which the bound does not cover and whose distance can come out NaN, with no place in an
// order; the full sort then decides, as it always did.
bool selectNearest(const Geo::Origin& origin, const QList<Catalog::LocatedSite>& located, qsizetype limit,
                   std::vector<Ranked>& heap)
{
    heap.reserve(size_t(limit));
    double floor = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < located.size(); ++i) {
        const Catalog::LocatedSite& entry = located.at(i);
        if (!Geo::bounded(entry.lat, entry.lon))
            return false;
        if (Geo::certainlyBeyond(origin, entry.lat, entry.lon, floor))
            continue;
        const double distance = Geo::distanceFrom(origin, entry.lat, entry.lon);
        if (qsizetype(heap.size()) < limit) {
            heap.emplace_back(distance, i);
            std::push_heap(heap.begin(), heap.end());
        } else if (distance < heap.front().first) {
            std::pop_heap(heap.begin(), heap.end());
            heap.back() = Ranked(distance, i);
            std::push_heap(heap.begin(), heap.end());
        } else {
            continue;
        }
        if (qsizetype(heap.size()) == limit)
            floor = Geo::floorBeyond(heap.front().first);
    }
    std::sort_heap(heap.begin(), heap.end());
    return true;
}

} // namespace

QList<NearbySite> Catalog::nearest(double toLatitude, double longitude, qsizetype limit) const
{
    Q_ASSERT_X(limit >= 0, "Catalog::nearest", "limit must not be negative");
    limit = std::clamp<qsizetype>(limit, 0, m_located.size());
    if (limit == 0)
        return {};

    const Geo::Origin origin(toLatitude, longitude);
    std::vector<Ranked> ranked;
    if (!Geo::bounded(toLatitude, longitude) || !selectNearest(origin, m_located, limit, ranked)) {
        // Sorting every (distance, catalog index) pair; only the first `limit` need to be put in order.
        ranked.clear();
        ranked.reserve(size_t(m_located.size()));
        for (qsizetype i = 0; i < m_located.size(); ++i) {
            const LocatedSite& entry = m_located.at(i);
            ranked.emplace_back(Geo::distanceFrom(origin, entry.lat, entry.lon), i);
        }
        std::partial_sort(ranked.begin(), ranked.begin() + limit, ranked.end());
    }

    QList<NearbySite> result;
    result.reserve(limit);
    for (qsizetype i = 0; i < limit; ++i)
        result.append(NearbySite{m_located.at(ranked[size_t(i)].second).location, ranked[size_t(i)].first});
    return result;
}

} // namespace NightcastKit
