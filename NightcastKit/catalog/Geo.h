#pragma once

#include "NightcastKit/catalog/Catalog.h"

#include <QString>

namespace NightcastKit {

namespace Geo {

// The mean Earth radius; the acknowledgements name it, so it must stay exactly this value.
inline constexpr double earthRadiusKm = 6371.0088;

// Great-circle distance in kilometres between two positions in degrees (haversine on a sphere).
double distanceKm(double lat1, double lon1, double lat2, double lon2);

// "12 km", "9.9 mi": no decimals from 10 up, one below, the same in every locale.
QString format(double distanceKm, Units units);

} // namespace Geo

struct NearbySite
{
    SiteLocation location;
    double distanceKm = 0;

    friend bool operator==(const NearbySite&, const NearbySite&) = default;
};

} // namespace NightcastKit

Q_DECLARE_TYPEINFO(NightcastKit::NearbySite, Q_RELOCATABLE_TYPE);
