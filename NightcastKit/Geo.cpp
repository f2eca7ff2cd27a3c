#include "NightcastKit/Geo.h"

#include "NightcastKit/GeoInternal.h"

#include <charconv>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace Geo {

double distanceKm(double lat1, double lon1, double lat2, double lon2)
{
    return detail::distanceFrom(detail::Origin(lat1, lon1), lat2, lon2);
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

} // namespace NightcastKit
