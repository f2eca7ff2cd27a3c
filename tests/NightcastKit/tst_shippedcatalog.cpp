/*
 * Checks the catalog data that is shipped, the search over it, and the copy of it that a process
 * shares. initTestCase() loads the catalog once into m_catalog, which the other tests only read:
 * first for its keys, slugs, units and spellings, then through search(), whose results are held
 * against a plain search written out here. The last two tests compare the shared catalog from
 * Catalog::bundled() with m_catalog. They depend on their order, because the first of them has to
 * start the load before anything asks for the result.
 */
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
    void namesKeepTheirLetters_data();
    void namesKeepTheirLetters();
    void oneApostropheAndOneRegionRulePerCountry();
    void searchKeepsTheExactResultsFirst_data();
    void searchKeepsTheExactResultsFirst();
    void searchFindsWhatPeopleType_data();
    void searchFindsWhatPeopleType();
    // Before bundledIsLoadedOnce: bundled() must not have been asked for yet in this process.
    void bundledComesFromThePrefetch();
    void bundledIsLoadedOnce();

private:
    // Loaded directly and not through Catalog::bundled(), so the last two tests have something to
    // compare with and the earlier ones do not set off the bundled load.
    Catalog m_catalog;
};

void TestShippedCatalog::initTestCase()
{
    // The result holds either an error message or the catalog. A failure here makes Qt Test skip
    // the remaining tests, so none of them runs on an empty catalog.
    auto loaded = Catalog::load(NightcastSupport::ResourceBundle::searchPlaces());
    if (const QString* message = std::get_if<QString>(&loaded))
        QFAIL(qPrintable(*message));
    m_catalog = std::get<Catalog>(std::move(loaded));
    // Wide bounds on both sides: they catch a catalog that lost or gained a large part and leave
    // room for ordinary changes.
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
    // Both coordinates are optional, so they are checked before they are read. West is negative:
    // adding 93.26 to a longitude near -93.26 leaves almost nothing.
    QVERIFY(minneapolis->site.lat && minneapolis->site.lon);
    QVERIFY(std::abs(*minneapolis->site.lat - 44.98) < 0.05);
    QVERIFY(std::abs(*minneapolis->site.lon + 93.26) < 0.05);
}

void TestShippedCatalog::keysAreUniqueIgnoringCaseAndPlain()
{
    // Keys go into addresses and users' settings as they are.
    const QRegularExpression plain(u"^[A-Za-z0-9]+$"_s);
    // Holds the keys in lower case, so two that differ only in capitals count as the same: Laie
    // and LAIE could not both stand.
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
        // Made afresh for each country: the same slug may occur in two countries, but not twice in
        // one.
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
    // The loop would also pass on a catalog without countries, so three are asked for by name.
    QVERIFY(names.contains(u"United States"_s));
    QVERIFY(names.contains(u"Canada"_s));
    QVERIFY(names.contains(u"Mexico"_s));
}

// The programs start the load on a worker before their application object exists; the first caller then
// takes that load's catalog.
void TestShippedCatalog::namesKeepTheirLetters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("region");

    QTest::newRow("umlaut in a region") << u"Stuttgart"_s << u"Stuttgart"_s << u"Baden-Württemberg"_s;
    QTest::newRow("macron in a region")
        << u"PalmerstonNorth"_s << u"Palmerston North"_s << u"Manawatū-Whanganui"_s;
    // The okina is written as its code point U+02BB because it is easily taken for an apostrophe.
    // The key keeps neither it nor the macron.
    QTest::newRow("okina and macron") << u"Laie"_s << u"Lā\u02BBie"_s << u"Hawaii"_s;
    QTest::newRow("okina") << u"Kapaa"_s << u"Kapa\u02BBa"_s << u"Hawaii"_s;
    QTest::newRow("one apostrophe") << u"ArthursPass"_s << u"Arthur's Pass"_s << u"Canterbury"_s;
    QTest::newRow("accent in a site") << u"Montreal"_s << u"Montréal"_s << u"Quebec"_s;
    QTest::newRow("German region name") << u"Koeln"_s << u"Köln"_s << u"Nordrhein-Westfalen"_s;
    QTest::newRow("French region name") << u"Rennes"_s << u"Rennes"_s << u"Bretagne"_s;
    QTest::newRow("Spanish region name") << u"Sevilla"_s << u"Sevilla"_s << u"Andalucía"_s;
    QTest::newRow("New Zealand region without a suffix")
        << u"NewPlymouth"_s << u"New Plymouth"_s << u"Taranaki"_s;
}

void TestShippedCatalog::namesKeepTheirLetters()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, region);

    const auto location = m_catalog.location(key);
    QVERIFY2(location.has_value(), qPrintable(key));
    QCOMPARE(location->site.name, name);
    QCOMPARE(location->region.name, region);
}

void TestShippedCatalog::oneApostropheAndOneRegionRulePerCountry()
{
    // Curly quotes, the modifier apostrophe, the backtick and the acute accent are all refused,
    // which leaves the plain ' as the one apostrophe. The okina U+02BB is not in this set, because
    // it is checked separately below.
    const QRegularExpression otherApostrophe(u"[\u2018\u2019\u02BC`\u00B4]"_s);
    const QRegularExpression suffix(u" (Region|District)$"_s);
    QSet<QString> germanRegions;
    for (const Country& country : m_catalog.countries()) {
        for (const Region& region : country.regions) {
            QVERIFY2(!otherApostrophe.match(region.name).hasMatch(), qPrintable(region.name));
            if (country.name == u"New Zealand")
                QVERIFY2(!suffix.match(region.name).hasMatch(), qPrintable(region.name));
            if (country.name == u"Germany")
                germanRegions.insert(region.name);
            for (const Site& site : region.sites) {
                QVERIFY2(!otherApostrophe.match(site.name).hasMatch(), qPrintable(site.name));
                // The okina is a letter of Hawaiian names only.
                if (site.name.contains(u'\u02BB'))
                    QCOMPARE(region.name, u"Hawaii"_s);
            }
        }
    }
    // The Länder by their German names, none by an English one.
    QCOMPARE(germanRegions,
             (QSet<QString>{u"Baden-Württemberg"_s, u"Bayern"_s, u"Berlin"_s, u"Brandenburg"_s, u"Bremen"_s,
                            u"Hamburg"_s, u"Hessen"_s, u"Mecklenburg-Vorpommern"_s, u"Niedersachsen"_s,
                            u"Nordrhein-Westfalen"_s, u"Rheinland-Pfalz"_s, u"Saarland"_s, u"Sachsen"_s,
                            u"Sachsen-Anhalt"_s, u"Schleswig-Holstein"_s, u"Thüringen"_s}));
}

namespace {

// Every term in the lower-cased "<site> <region> <country>", in catalog order: the search as it was
// before folding and alternate names, written out plainly.
QList<SiteLocation> exactMatches(const Catalog& catalog, const QString& query, qsizetype limit)
{
    // Splitting at blanks lets the terms match in any order and in different parts of the text. A
    // query of blanks alone gives no terms; std::all_of() is true for an empty range, so without
    // the isEmpty() check below it would match every site.
    const QStringList terms = query.toLower().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QList<SiteLocation> found;
    for (const SiteLocation& location : catalog.allLocations()) {
        const QString text =
            (location.site.name + u' ' + location.region.name + u' ' + location.country.name).toLower();
        if (!terms.isEmpty() && std::all_of(terms.cbegin(), terms.cend(),
                                            [&](const QString& term) { return text.contains(term); }))
            found.append(location);
        if (found.size() == limit)
            break;
    }
    return found;
}

} // namespace

void TestShippedCatalog::searchKeepsTheExactResultsFirst_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qsizetype>("limit");

    // Each query runs twice, once with a limit that may cut the results and once with 100000,
    // which is far above the 8000 sites initTestCase() allows and so cuts nothing.
    for (const char* query : {"spring", "spring minnesota", "saint", "san jose", "united states", "bay",
                              "mont", "paris", "la", "sur", "qzxv", "köln", "château", "ñ"}) {
        QTest::addRow("%s, 40", query) << QString::fromUtf8(query) << qsizetype(40);
        QTest::addRow("%s, all", query) << QString::fromUtf8(query) << qsizetype(100000);
    }
}

void TestShippedCatalog::searchKeepsTheExactResultsFirst()
{
    QFETCH(QString, query);
    QFETCH(qsizetype, limit);

    const QList<SiteLocation> exact = exactMatches(m_catalog, query, limit);
    const QList<SiteLocation> found = m_catalog.search(query, limit);
    QVERIFY(found.size() <= limit);
    QCOMPARE(found.mid(0, exact.size()), exact);
    // What follows are the folded matches, none of them an exact one.
    const QList<SiteLocation> allExact = exactMatches(m_catalog, query, 100000);
    // The exact matches are collected again without the cut, so an exact match found late in the
    // catalog cannot pass as a folded one. If the exact ones already fill the limit, there is
    // nothing left to look at.
    for (const SiteLocation& extra : found.mid(exact.size()))
        QVERIFY2(!allExact.contains(extra), qPrintable(extra.displayName()));
}

void TestShippedCatalog::searchFindsWhatPeopleType_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("key");

    QTest::newRow("English name") << u"munich"_s << u"Munich"_s;
    QTest::newRow("German name of an English-named site") << u"münchen"_s << u"Munich"_s;
    // An umlaut can be typed in two ways without its dots: here ü becomes ue, while "wurttemberg"
    // below has a plain u. Both have to find their site.
    QTest::newRow("German name typed without the umlaut") << u"muenchen"_s << u"Munich"_s;
    QTest::newRow("English name of a German-named site") << u"cologne"_s << u"Koeln"_s;
    QTest::newRow("German name") << u"köln"_s << u"Koeln"_s;
    QTest::newRow("accent left out") << u"montreal"_s << u"Montreal"_s;
    QTest::newRow("accent left out inside a name") << u"rivieres"_s << u"TroisRivieres"_s;
    QTest::newRow("typed apostrophe") << u"arthur's"_s << u"ArthursPass"_s;
    QTest::newRow("English name of a region") << u"bavaria"_s << u"Munich"_s;
    QTest::newRow("region with its umlaut") << u"württemberg"_s << u"Stuttgart"_s;
    QTest::newRow("region without its umlaut") << u"wurttemberg"_s << u"Stuttgart"_s;
    QTest::newRow("region without its macron") << u"manawatu"_s << u"PalmerstonNorth"_s;
}

void TestShippedCatalog::searchFindsWhatPeopleType()
{
    QFETCH(QString, query);
    QFETCH(QString, key);

    QStringList keys;
    // The limit is part of the check: a site that is found but comes after the first 40 results
    // counts as missing.
    for (const SiteLocation& location : m_catalog.search(query, 40))
        keys.append(location.site.key);
    QVERIFY2(keys.contains(key), qPrintable(keys.join(u", ")));
}

void TestShippedCatalog::bundledComesFromThePrefetch()
{
    // Nothing earlier in this process has called bundled(), so the call below has to be served by
    // the load started here.
    Catalog::prefetchBundled();
    Catalog::prefetchBundled(); // a second start changes nothing
    QVERIFY(Catalog::bundled() == m_catalog);
}

void TestShippedCatalog::bundledIsLoadedOnce()
{
    const Catalog& bundled = Catalog::bundled();
    // Comparing addresses shows that both calls give the same object; equal contents alone would
    // also fit a second load.
    QCOMPARE(&Catalog::bundled(), &bundled);
    QVERIFY(bundled == m_catalog);
}

QTEST_GUILESS_MAIN(TestShippedCatalog)
#include "tst_shippedcatalog.moc"
