#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastSupport/ResourceBundle.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

// The catalog.json the package ships, as the build tree holds it.
class TestShippedCatalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsTheDefaultSite();
    void keysAreUniqueIgnoringCaseAndPlain();
    void regionSlugsAreUniqueWithinTheirCountry();
    void unitsPerCountry();
    // Before bundledIsLoadedOnce: bundled() must not have been asked for yet in this process.
    void bundledComesFromThePrefetch();
    void bundledIsLoadedOnce();

private:
    Catalog m_catalog;
};

void TestShippedCatalog::initTestCase()
{
    auto loaded = Catalog::load(NightcastSupport::ResourceBundle::searchPlaces());
    if (const QString* message = std::get_if<QString>(&loaded))
        QFAIL(qPrintable(*message));
    m_catalog = std::get<Catalog>(std::move(loaded));
    QVERIFY(m_catalog.allLocations().size() >= 4000);
    QVERIFY(m_catalog.allLocations().size() <= 8000);
}

void TestShippedCatalog::holdsTheDefaultSite()
{
    const auto minneapolis = m_catalog.location(SettingsDefaults::siteKey);
    QVERIFY(minneapolis.has_value());
    QCOMPARE(minneapolis->site.name, u"Minneapolis"_s);
    QCOMPARE(minneapolis->region.name, u"Minnesota"_s);
    QCOMPARE(minneapolis->country.name, u"United States"_s);
    QVERIFY(minneapolis->site.lat && minneapolis->site.lon);
    QVERIFY(std::abs(*minneapolis->site.lat - 44.98) < 0.05);
    QVERIFY(std::abs(*minneapolis->site.lon + 93.26) < 0.05);
}

void TestShippedCatalog::keysAreUniqueIgnoringCaseAndPlain()
{
    // Keys go into addresses and users' settings as they are.
    const QRegularExpression plain(u"^[A-Za-z0-9]+$"_s);
    QSet<QString> seen;
    for (const SiteLocation& location : m_catalog.allLocations()) {
        const QString& key = location.site.key;
        QVERIFY2(plain.match(key).hasMatch(), qPrintable(key));
        QVERIFY2(!seen.contains(key.toLower()), qPrintable(key));
        seen.insert(key.toLower());
    }
}

void TestShippedCatalog::regionSlugsAreUniqueWithinTheirCountry()
{
    for (const Country& country : m_catalog.countries()) {
        QSet<QString> slugs;
        for (const Region& region : country.regions) {
            QVERIFY2(!slugs.contains(region.slug), qPrintable(country.name + u'/' + region.slug));
            slugs.insert(region.slug);
        }
    }
}

void TestShippedCatalog::unitsPerCountry()
{
    QStringList names;
    for (const Country& country : m_catalog.countries()) {
        names << country.name;
        const Units expected = country.name == u"United States" ? Units::imperial : Units::metric;
        QVERIFY2(country.units == expected, qPrintable(country.name));
    }
    QVERIFY(names.contains(u"United States"_s));
    QVERIFY(names.contains(u"Canada"_s));
    QVERIFY(names.contains(u"Mexico"_s));
}

// The programs start the load on a worker before their application object exists; the first caller then
// takes that load's catalog.
void TestShippedCatalog::bundledComesFromThePrefetch()
{
    Catalog::prefetchBundled();
    Catalog::prefetchBundled(); // a second start changes nothing
    QVERIFY(Catalog::bundled() == m_catalog);
}

void TestShippedCatalog::bundledIsLoadedOnce()
{
    const Catalog& bundled = Catalog::bundled();
    QCOMPARE(&Catalog::bundled(), &bundled);
    QVERIFY(bundled == m_catalog);
}

QTEST_GUILESS_MAIN(TestShippedCatalog)
#include "tst_shippedcatalog.moc"
