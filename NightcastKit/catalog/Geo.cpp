#include "NightcastKit/catalog/Geo.h"

#include "NightcastKit/catalog/GeoInternal.h"

#include <QCoreApplication>
#include <QLocale>
#include <charconv>
#include <system_error>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace Geo {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::Geo)
};

} // namespace

double distanceKm(double lat1, double lon1, double lat2, double lon2)
{
    return detail::distanceFrom(detail::Origin(lat1, lon1), lat2, lon2);
}

namespace {

// QLocale rounds a half away from zero (0.25 to 0.3, 10.5 to 11); printf rounds the exact binary value to
// nearest, ties to even (0.25 to 0.2, 10.5 to 10). The value comes back as the double nearest the printf
// text, which QLocale then writes without rounding again.
double printfRounded(double value, int decimals)
{
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return value;
    double rounded = value;
    std::from_chars(text, written.ptr, rounded, std::chars_format::fixed);
    return rounded;
}

} // namespace

QString format(double distanceKm, Units units)
{
    const bool imperial = units == Units::imperial;
    const double value = imperial ? distanceKm / 1.609344 : distanceKm;
    // The decimal separator follows the application's language ("7,9 km" in Spanish), never the C
    // library's LC_NUMERIC; distances are never grouped, so "12346 km" reads the same everywhere.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const int decimals = value >= 10 ? 0 : 1;
    const QString number = locale.toString(printfRounded(value, decimals), 'f', decimals);
    return imperial ? Texts::tr("%1 mi").arg(number) : Texts::tr("%1 km").arg(number);
}

} // namespace Geo

} // namespace NightcastKit
