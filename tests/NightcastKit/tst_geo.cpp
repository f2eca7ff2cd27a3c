/*
 * Checks great-circle distances, their display text and the search for the nearest sites. Expected
 * distances come from one sphere radius, so arcs that are a known share of a half circle need no
 * outside figures. The search runs on a small catalog whose positions are chosen to produce ties
 * and missing coordinates. Formatting depends on the process-wide default locale, which its test
 * changes and puts back for each row.
 */
#include "NightcastKit/catalog/Geo.h"

#include <QTest>
#include <cmath>
#include <numbers>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

// Half the circumference of the sphere, about 20015.1 km. One degree of arc is this divided by
// 180, about 111.195 km.
constexpr double antipodalKm = std::numbers::pi * 6371.0088;

// The key is used for both strings, so a test can recognise a site by its key as well as in a
// display name such as "Near, South".
Site site(const char* key, std::optional<double> lat, std::optional<double> lon)
{
    return Site{QString::fromUtf8(key), QString::fromUtf8(key), lat, lon};
}

// A and Twin share a position, Twin later in the catalog; Half has no longitude, East no latitude.
Catalog positioned()
{
    // Far comes first on purpose, so returning sites in plain catalog order would fail. Half lies
    // on A's latitude: reading its missing longitude as 0 would put it at A's position and into
    // the results.
    const Region north{u"North"_s,
                       u"north"_s,
                       {site("Far", 10.0, 10.0), site("A", 0.0, 0.0), site("Half", 0.0, std::nullopt)}};
    const Region south{u"South"_s,
                       u"south"_s,
                       {site("Twin", 0.0, 0.0), site("Near", 0.0, 1.0), site("East", std::nullopt, 0.0)}};
    return Catalog(u"g"_s, {Country{u"C"_s, Units::metric, {north, south}}});
}

} // namespace

class TestGeo : public QObject
{
    Q_OBJECT

private slots:
    void distance_data();
    void distance();
    void format_data();
    void format();
    void nearest_data();
    void nearest();
    void nearestReportsTheDistance();
    void nearestWithoutLocatedSitesIsEmpty();
};

void TestGeo::distance_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("km");

    QTest::newRow("identical points") << 44.98 << -93.27 << 44.98 << -93.27 << 0.0;
    // Opposite points drive the inner haversine term to 1, where rounding past 1 would make an
    // arcsine return NaN. NaN fails every tolerance comparison, so the row would catch it.
    QTest::newRow("antipodal on the equator") << 0.0 << 0.0 << 0.0 << 180.0 << antipodalKm;
    QTest::newRow("pole to pole") << 90.0 << 0.0 << -90.0 << 0.0 << antipodalKm;
    QTest::newRow("one degree along a meridian") << 45.0 << 7.0 << 46.0 << 7.0 << antipodalKm / 180;
    QTest::newRow("one degree along the equator") << 0.0 << 7.0 << 0.0 << 8.0 << antipodalKm / 180;
    // The longitudes differ by 359.8 degrees as numbers but by only 0.2 degrees on the globe,
    // about 22.24 km.
    QTest::newRow("across the date line") << 0.0 << 179.9 << 0.0 << -179.9 << antipodalKm * 0.2 / 180;
    // Checked against the spherical law of cosines, which agrees with haversine at this range.
    const double p1 = 44.98 * std::numbers::pi / 180, p2 = 43.65 * std::numbers::pi / 180;
    const double dl = (-79.38 + 93.27) * std::numbers::pi / 180;
    const double lawOfCosines =
        6371.0088 * std::acos(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl));
    QTest::newRow("Minneapolis to Toronto") << 44.98 << -93.27 << 43.65 << -79.38 << lawOfCosines;
}

void TestGeo::distance()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, km);

    // In kilometres, so one millimetre. Both directions are measured because the distance must not
    // depend on which point comes first.
    const double tolerance = 1e-6;
    const double there = Geo::distanceKm(lat1, lon1, lat2, lon2);
    const double back = Geo::distanceKm(lat2, lon2, lat1, lon1);
    QVERIFY2(std::abs(there - km) <= tolerance, qPrintable(QString::number(there, 'f', 9)));
    QVERIFY2(std::abs(back - km) <= tolerance, qPrintable(QString::number(back, 'f', 9)));
}

void TestGeo::format_data()
{
    QTest::addColumn<double>("km");
    QTest::addColumn<Units>("units");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");

    QTest::newRow("zero, metric") << 0.0 << Units::metric << "0.0 km" << QString();
    QTest::newRow("zero, imperial") << 0.0 << Units::imperial << "0.0 mi" << QString();
    QTest::newRow("antipodal, metric") << antipodalKm << Units::metric << "20015 km" << QString();
    QTest::newRow("antipodal, imperial") << antipodalKm << Units::imperial << "12437 mi" << QString();
    // Converting back to miles must not land just below 10, or the text would become "10.0 mi".
    QTest::newRow("exactly 10 miles") << 10 * 1.609344 << Units::imperial << "10 mi" << QString();
    // The choice of decimals is made after conversion: 16 km is about 9.94 miles, below 10, and so
    // keeps one decimal.
    QTest::newRow("16 km in miles") << 16.0 << Units::imperial << "9.9 mi" << QString();
    // The limit of 10 applies to the value before rounding. 9.96 is below it and keeps its decimal
    // although it rounds to 10.0, while 10.0 itself has none.
    QTest::newRow("9.96 km rounds up with a decimal") << 9.96 << Units::metric << "10.0 km" << QString();
    QTest::newRow("10.0 km") << 10.0 << Units::metric << "10 km" << QString();
    QTest::newRow("below 10") << 3.14 << Units::metric << "3.1 km" << QString();
    QTest::newRow("thousands without grouping") << 12345.6 << Units::metric << "12346 km" << QString();
    QTest::newRow("Spanish decimal comma") << 7.94 << Units::metric << "7,9 km" << u"es_ES"_s;
    QTest::newRow("Spanish thousands without grouping")
        << 12345.6 << Units::metric << "12346 km" << u"es_ES"_s;
    QTest::newRow("German miles") << 16.0 << Units::imperial << "9,9 mi" << u"de_DE"_s;
    // Halves round as printf rounds the stored binary value: to even on an exact tie.
    QTest::newRow("0.25 km ties to even") << 0.25 << Units::metric << "0.2 km" << QString();
    // 0.75 lies exactly between 0.7 and 0.8 and goes to the even digit 8, just as 0.25 goes to 2.
    // Together the two rows rule out both always rounding up and always rounding down.
    QTest::newRow("0.75 km ties to even") << 0.75 << Units::metric << "0.8 km" << QString();
    QTest::newRow("10.5 km ties to even") << 10.5 << Units::metric << "10 km" << QString();
    QTest::newRow("11.5 km ties to even") << 11.5 << Units::metric << "12 km" << QString();
    QTest::newRow("0.35 km is stored below the half") << 0.35 << Units::metric << "0.3 km" << QString();
    QTest::newRow("Spanish tie keeps the comma") << 2.25 << Units::metric << "2,2 km" << u"es_ES"_s;
    QTest::newRow("Arabic digits stay the locale's")
        << 10.5 << Units::metric << "\u0661\u0660 km" << u"ar_EG"_s;
}

void TestGeo::format()
{
    QFETCH(double, km);
    QFETCH(Units, units);
    QFETCH(QString, text);
    QFETCH(QString, language);

    // Holds the current default locale. An empty language in a row leaves that default in force.
    const QLocale previous;
    if (!language.isEmpty())
        QLocale::setDefault(QLocale(language));
    const QString formatted = Geo::format(km, units);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the changed locale to later rows.
    QLocale::setDefault(previous);
    QCOMPARE(formatted, text);
}

void TestGeo::nearest_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("keys");

    // The limit is cast because a value's type has to match its column's type exactly; a plain int
    // would be rejected at run time.
    QTest::newRow("limit 1") << 0.1 << 0.9 << qsizetype(1) << QStringList{u"Near"_s};
    // A and Twin are both at distance 0, so only their catalog order can decide between them.
    QTest::newRow("tie keeps catalog order") << 0.0 << 0.0 << qsizetype(2) << QStringList{u"A"_s, u"Twin"_s};
    // A and Twin are 0.1 degrees away, Near 1.1 and Far about 14. The limit exceeds the matches,
    // so the list simply ends after the four sites with both coordinates.
    QTest::newRow("all located, nearest first")
        << 0.0 << -0.1 << qsizetype(10) << QStringList{u"A"_s, u"Twin"_s, u"Near"_s, u"Far"_s};
    QTest::newRow("limit 0") << 0.0 << 0.0 << qsizetype(0) << QStringList();
    // Far is 160 degrees away over the pole, roughly 17800 km, yet still closer than A and Near at
    // about 166 degrees.
    QTest::newRow("no maximum distance") << 10.0 << -170.0 << qsizetype(1) << QStringList{u"Far"_s};
}

void TestGeo::nearest()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, keys);

    QStringList found;
    for (const NearbySite& nearby : positioned().nearest(lat, lon, limit))
        found << nearby.location.site.key;
    QCOMPARE(found, keys);
}

void TestGeo::nearestReportsTheDistance()
{
    // The catalog is a temporary that ends with this statement, so the results read below must not
    // refer back into it.
    const auto nearby = positioned().nearest(1.0, 1.0, 1);
    QCOMPARE(nearby.size(), 1);
    QCOMPARE(nearby.first().location.displayName(), u"Near, South"_s);
    QCOMPARE(nearby.first().distanceKm, Geo::distanceKm(1.0, 1.0, 0.0, 1.0));
}

void TestGeo::nearestWithoutLocatedSitesIsEmpty()
{
    // The query at 1.0, 0.0 would hit Half at distance 0 if a missing longitude were read as 0.
    const Region region{
        u"R"_s, u"r"_s, {site("Half", 1.0, std::nullopt), site("None", std::nullopt, std::nullopt)}};
    const Catalog catalog(u"g"_s, {Country{u"C"_s, Units::metric, {region}}});
    QCOMPARE(catalog.nearest(1.0, 0.0, 5).size(), 0);
}

QTEST_GUILESS_MAIN(TestGeo)
#include "tst_geo.moc"
