#pragma once

// Inside NightcastKit only: the haversine in the pieces that Geo::distanceKm and Catalog::nearest share,
// inline so that the nearest-site scan pays no call per site.

#include "NightcastKit/catalog/Geo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace NightcastKit::Geo::detail {

inline constexpr double radians = std::numbers::pi / 180.0;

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

} // namespace NightcastKit::Geo::detail
