#include "NightcastKit/catalog/Geo.h"

#include "NightcastKit/catalog/GeoInternal.h"

#include <QCoreApplication>
#include <QLocale>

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

QString format(double distanceKm, Units units)
{
    const bool imperial = units == Units::imperial;
    const double value = imperial ? distanceKm / 1.609344 : distanceKm;
    // The decimal separator follows the application's language ("7,9 km" in Spanish), never the C
    // library's LC_NUMERIC; distances are never grouped, so "12346 km" reads the same everywhere.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const QString number = locale.toString(value, 'f', value >= 10 ? 0 : 1);
    return imperial ? Texts::tr("%1 mi").arg(number) : Texts::tr("%1 km").arg(number);
}

} // namespace Geo

} // namespace NightcastKit
