/*
 * Checks a site catalog in memory and on its way to and from JSON. One small hand-made catalog,
 * with a repeated key and missing coordinates, serves the derived lists, key lookup, plain search
 * and encoding; a second one, full of accents and alternate names, serves folded search. Found
 * sites are reduced to short texts, so a row can spell out the expected list and its order counts.
 * Decoding and loading yield either a catalog or an error text, and the tests check which one they
 * hold before taking it out.
 */
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/catalog/SearchFolding.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

// Each coordinate can be left out on its own, so a site may have a latitude and no longitude.
// Alternate names are not set here; a test that needs them assigns them afterwards.
Site site(const char* key, const char* name, std::optional<double> lat = std::nullopt,
          std::optional<double> lon = std::nullopt)
{
    // The source literals are UTF-8, and names such as "Überlingen" would be garbled if read as
    // Latin-1.
    return Site{QString::fromUtf8(key), QString::fromUtf8(name), lat, lon};
}

// Two countries with a duplicate key, sites missing one or both coordinates, and non-ASCII names.
Catalog fixture()
{
    // Saint Paul has a latitude and no longitude. encodingRoundTrips() reaches it by position, as
    // the third site of the first region, so keep the order.
    const Region minnesota{u"Minnesota"_s,
                           u"minnesota"_s,
                           {site("Minneapolis", "Minneapolis", 44.98, -93.27),
                            site("Duluth", "Duluth", 46.79, -92.10),
                            site("SaintPaul", "Saint Paul", 44.95, std::nullopt)}};
    // The second "Duluth" key belongs to a site named Superior. The differing name is what lets
    // the lookup and search tests tell which of the two entries they got.
    const Region wisconsin{u"Wisconsin"_s,
                           u"wisconsin"_s,
                           {site("Madison", "Madison", 43.07, -89.40),
                            site("Duluth", "Superior", 46.72, -92.10), site("Hudson", "Hudson")}};
    // London is the opposite of Saint Paul, with a longitude and no latitude. Its key also differs
    // from its name, which the search for "LondonON" relies on.
    const Region ontario{
        u"Ontario"_s,
        u"ontario"_s,
        {site("Toronto", "Toronto", 43.65, -79.38), site("LondonON", "London", std::nullopt, -81.25)}};
    // Name and key differ in the umlaut, and so do region name and slug, so a test can tell which
    // of them was used.
    const Region baden{
        u"Baden-Württemberg"_s, u"baden-wurttemberg"_s, {site("Uberlingen", "Überlingen", 47.77, 9.16)}};
    // In all nine sites with eight distinct keys, six of them having both coordinates. The counts
    // and lists in the tests below depend on these figures.
    return Catalog(u"2024-05-01"_s, {Country{u"United States"_s, Units::imperial, {minnesota, wisconsin}},
                                     Country{u"Canada"_s, Units::metric, {ontario}},
                                     Country{u"Deutschland"_s, Units::metric, {baden}}});
}

// Writes each location as "key/region slug". The slug is needed because the key alone would not
// tell the two Duluth entries apart.
QStringList keysOf(const QList<SiteLocation>& locations)
{
    QStringList keys;
    for (const SiteLocation& location : locations)
        keys << location.site.key + QLatin1Char('/') + location.region.slug;
    return keys;
}

// The same texts for entries that carry coordinates, so both kinds of list can be compared with
// the same expected strings.
QStringList keysOf(const QList<Catalog::LocatedSite>& located)
{
    QStringList keys;
    for (const Catalog::LocatedSite& entry : located)
        keys << entry.location.site.key + QLatin1Char('/') + entry.location.region.slug;
    return keys;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the rows for the slot of the same name, which then runs once per row and fetches the columns by
// name.
class TestCatalog : public QObject
{
    Q_OBJECT

private slots:
    void derivedListsFollowFileOrder();
    void locatedNeedsBothCoordinates();
    void location_data();
    void location();
    void displayNameIsSiteAndRegion();
    void search_data();
    void search();
    void searchFolding_data();
    void searchFolding();
    void foldedSearch_data();
    void foldedSearch();
    void alternateNamesRoundTrip();

    void decodesStoredFieldsAndIgnoresUnknownKeys();
    void encodingRoundTrips();
    void textStartingWithU_FEFFRoundTrips();
    void decodeErrors_data();
    void decodeErrors();
    void load_data();
    void load();
};

// Locations come out country by country, region by region and site by site, with both Duluth
// entries kept. The index by key has one entry fewer, 8 for 9 sites.
void TestCatalog::derivedListsFollowFileOrder()
{
    const Catalog catalog = fixture();
    QCOMPARE(keysOf(catalog.allLocations()),
             QStringList({u"Minneapolis/minnesota"_s, u"Duluth/minnesota"_s, u"SaintPaul/minnesota"_s,
                          u"Madison/wisconsin"_s, u"Duluth/wisconsin"_s, u"Hudson/wisconsin"_s,
                          u"Toronto/ontario"_s, u"LondonON/ontario"_s, u"Uberlingen/baden-wurttemberg"_s}));
    // Duplicate keys collapse in the index only.
    QCOMPARE(catalog.byKey().size(), 8);

    // A location carries its whole region and country, not just their names: from Minneapolis one
    // can reach the 3 sites of Minnesota and the 2 regions of the United States.
    const SiteLocation& first = catalog.allLocations().first();
    QCOMPARE(first.country.name, u"United States"_s);
    QCOMPARE(first.region.sites.size(), 3);
    QCOMPARE(first.country.regions.size(), 2);
}

// Saint Paul, London and Hudson drop out, as each lacks at least one coordinate; the other six
// keep their catalog order.
void TestCatalog::locatedNeedsBothCoordinates()
{
    const Catalog catalog = fixture();
    QCOMPARE(keysOf(catalog.located()),
             QStringList({u"Minneapolis/minnesota"_s, u"Duluth/minnesota"_s, u"Madison/wisconsin"_s,
                          u"Duluth/wisconsin"_s, u"Toronto/ontario"_s, u"Uberlingen/baden-wurttemberg"_s}));
    // Toronto is the fifth of the six located sites. Its latitude and longitude differ in sign and
    // size, so swapped values would show.
    const Catalog::LocatedSite& toronto = catalog.located().at(4);
    QCOMPARE(toronto.lat, 43.65);
    QCOMPARE(toronto.lon, -79.38);
}

// Keys are compared exactly: neither case nor a trailing blank is forgiven, unlike in a search.
void TestCatalog::location_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // "<site name>/<region slug>", empty for none

    QTest::newRow("exact key") << "Minneapolis"
                               << "Minneapolis/minnesota";
    QTest::newRow("lower-case spelling of a key") << "minneapolis"
                                                  << "";
    QTest::newRow("upper-case spelling of a key") << "TORONTO"
                                                  << "";
    // Both Minnesota and Wisconsin have this key. The first in catalog order wins, so a later
    // duplicate must not overwrite it in the index.
    QTest::newRow("duplicate key gives the first in the file") << "Duluth"
                                                               << "Duluth/minnesota";
    // A missing position keeps a site out of the located list, not out of the lookup by key.
    QTest::newRow("site without coordinates") << "Hudson"
                                              << "Hudson/wisconsin";
    QTest::newRow("unknown key") << "Atlantis"
                                 << "";
    QTest::newRow("empty key") << ""
                               << "";
    QTest::newRow("key with trailing blank") << "Toronto "
                                             << "";
}

void TestCatalog::location()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // The temporary catalog is gone once this statement ends, so the result has to remain usable
    // without it.
    const auto found = fixture().location(key);
    // Compares the site's name, not its key, since a wrong hit on the second Duluth entry would
    // show up as "Superior/wisconsin". Nothing found becomes a null string, which QString treats
    // as equal to the empty text in the row.
    QCOMPARE(found ? found->site.name + QLatin1Char('/') + found->region.slug : QString(), expected);
}

// The name is made from the display names of site and region. With Überlingen, using the key or
// the slug by mistake would lose the umlauts.
void TestCatalog::displayNameIsSiteAndRegion()
{
    const Catalog catalog = fixture();
    QCOMPARE(catalog.location(u"Minneapolis"_s)->displayName(), u"Minneapolis, Minnesota"_s);
    QCOMPARE(catalog.location(u"Uberlingen"_s)->displayName(), u"Überlingen, Baden-Württemberg"_s);
}

// A query is split at white space, and each term must occur somewhere in the names of the site,
// its region or its country. Case does not matter, results keep catalog order, and the limit cuts
// the list from the end.
void TestCatalog::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("expected");

    const QStringList unitedStates{u"Minneapolis/minnesota"_s, u"Duluth/minnesota"_s,
                                   u"SaintPaul/minnesota"_s,   u"Madison/wisconsin"_s,
                                   u"Duluth/wisconsin"_s,      u"Hudson/wisconsin"_s};

    // A query without terms finds nothing. Since no term could fail to match, a plain "all terms
    // match" test would return the whole catalog here.
    QTest::newRow("empty query") << "" << qsizetype(40) << QStringList();
    QTest::newRow("only blanks, tabs and line breaks") << "  \t\n \r\n" << qsizetype(40) << QStringList();
    QTest::newRow("site name") << "minneapolis" << qsizetype(40) << QStringList({u"Minneapolis/minnesota"_s});
    QTest::newRow("capitals") << "MINNEAPOLIS" << qsizetype(40) << QStringList({u"Minneapolis/minnesota"_s});
    // Lowering case for ASCII letters alone would leave the Ü as it is and miss the site.
    QTest::newRow("non-ASCII capitals")
        << "ÜBERL" << qsizetype(40) << QStringList({u"Uberlingen/baden-wurttemberg"_s});
    QTest::newRow("fragment from the middle of a name")
        << "neapol" << qsizetype(40) << QStringList({u"Minneapolis/minnesota"_s});
    // The terms may match in different names: "neap" is inside Minneapolis and "stat" inside
    // United States.
    QTest::newRow("site fragment and country fragment")
        << "neap stat" << qsizetype(40) << QStringList({u"Minneapolis/minnesota"_s});
    QTest::newRow("terms in any order")
        << "stat neap" << qsizetype(40) << QStringList({u"Minneapolis/minnesota"_s});
    // The separators include the em space U+2003, and blanks at either end of the query add no
    // empty terms.
    QTest::newRow("terms split by a tab and an em space")
        << "\tneap\u2003minn\n"
        << qsizetype(40) << QStringList({u"Minneapolis/minnesota"_s});
    // One failing term is enough to drop a site, even though the other matches its name in full.
    QTest::newRow("one term that occurs nowhere") << "minneapolis zzz" << qsizetype(40) << QStringList();
    QTest::newRow("region name") << "wisconsin" << qsizetype(40)
                                 << QStringList({u"Madison/wisconsin"_s, u"Duluth/wisconsin"_s,
                                                 u"Hudson/wisconsin"_s});
    QTest::newRow("country name gives its sites in catalog order")
        << "United States" << qsizetype(40) << unitedStates;
    QTest::newRow("more matches than the limit") << "united states" << qsizetype(2) << unitedStates.mid(0, 2);
    // Six sites match and six are allowed, so an off-by-one in the limit would lose the last,
    // Hudson.
    QTest::newRow("exactly the limit") << "united states" << qsizetype(6) << unitedStates;
    QTest::newRow("limit 0") << "united states" << qsizetype(0) << QStringList();
    // Keys are not searched: the site is named London, which does not contain "londonon".
    QTest::newRow("site key that is no name") << "LondonON" << qsizetype(40) << QStringList();
    // Superior has the key Duluth too, but it is left out because its names do not contain the
    // term.
    QTest::newRow("key shared with a differently named site")
        << "duluth" << qsizetype(40) << QStringList({u"Duluth/minnesota"_s});
    // The umlaut is dropped for the comparison. The slug has this very spelling, but slugs are not
    // searched, as the "nrw" row of foldedSearch_data() shows.
    QTest::newRow("region name without its umlaut")
        << "wurttemberg" << qsizetype(40) << QStringList({u"Uberlingen/baden-wurttemberg"_s});
    QTest::newRow("term spanning site and region")
        << "paul minnesota" << qsizetype(40) << QStringList({u"SaintPaul/minnesota"_s});
    // "saint paul" is taken as two terms, not as one phrase, and both occur in the same name.
    QTest::newRow("blank inside a term is a separator")
        << "saint paul" << qsizetype(40) << QStringList({u"SaintPaul/minnesota"_s});
}

// Builds a new catalog for each row, so nothing kept by an earlier search can affect a later one.
void TestCatalog::search()
{
    QFETCH(QString, query);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, expected);

    QCOMPARE(keysOf(fixture().search(query, limit)), expected);
}

namespace {

// Accents, apostrophes and alternate names, with a folded match (Montréal) ahead of an exact one
// (Montreal, Wisconsin) in catalog order.
Catalog foldingFixture()
{
    // The alternate names hold both a form with an umlaut and one spelled "ue", while the main
    // name has neither, so a hit on "münchen" must come from the alternates.
    Site munich = site("Munich", "Munich");
    munich.alternateNames = {u"München"_s, u"Muenchen"_s};
    Site cologne = site("Koeln", "Köln");
    cologne.alternateNames = {u"Cologne"_s};
    // The region's last field holds its alternate names. They apply to both of its sites, though
    // neither mentions Bavaria itself.
    const Region bayern{u"Bayern"_s, u"by"_s, {munich, site("Nuernberg", "Nürnberg")}, {u"Bavaria"_s}};
    const Region nrw{u"Nordrhein-Westfalen"_s, u"nrw"_s, {cologne}, {u"North Rhine-Westphalia"_s}};
    const Region quebec{
        u"Québec"_s, u"qc"_s, {site("Montreal", "Montréal"), site("TroisRivieres", "Trois-Rivières")}};
    // This name has the typographic apostrophe U+2019 and the one below the okina U+02BB; a
    // keyboard usually gives neither.
    const Region canterbury{u"Canterbury"_s, u"canterbury"_s, {site("ArthursPass", "Arthur’s Pass")}};
    const Region hawaii{u"Hawaii"_s, u"hawaii"_s, {site("Kapaa", "Kapaʻa")}};
    // Placed in the last country on purpose: catalog order alone would put this plain Montreal
    // after Montréal, so the ranking of exact matches becomes visible.
    const Region wisconsin{u"Wisconsin"_s, u"wisconsin"_s, {site("MontrealWI", "Montreal")}};
    return Catalog(u"today"_s, {Country{u"Canada"_s, Units::metric, {quebec}},
                                Country{u"Deutschland"_s, Units::metric, {bayern, nrw}},
                                Country{u"New Zealand"_s, Units::metric, {canterbury}},
                                Country{u"United States"_s, Units::imperial, {hawaii, wisconsin}}});
}

} // namespace

// Folding lowers case, removes accents and brings apostrophe-like characters to the ASCII one, so
// that texts written differently compare equal.
void TestCatalog::searchFolding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");

    QTest::newRow("case and umlaut") << u"Baden-WÜRTTEMBERG"_s << u"baden-wurttemberg"_s;
    QTest::newRow("macron") << u"Manawatū-Whanganui"_s << u"manawatu-whanganui"_s;
    // Here the accent is a separate character after the e. It must fold to the same text as the
    // single character é.
    QTest::newRow("decomposed accent") << u"Montre\u0301al"_s << u"montreal"_s;
    QTest::newRow("typographic apostrophe") << u"Arthur\u2019s Pass"_s << u"arthur's pass"_s;
    QTest::newRow("left quotation mark") << u"Kapa\u2018a"_s << u"kapa'a"_s;
    QTest::newRow("okina") << u"Lā\u02BBie"_s << u"la'ie"_s;
    // These letters have no Unicode decomposition into a base letter and a mark, except ó and ź,
    // so stripping marks is not enough. ß and Æ become two letters each: 15 characters turn into
    // 17, so positions in folded text do not carry over to the original.
    QTest::newRow("letters without a decomposition") << u"Straße Ærø Łódź"_s << u"strasse aero lodz"_s;
    // Lowering this letter by the full Unicode rules gives an i followed by a combining dot, which
    // has to go as well.
    QTest::newRow("dotted capital I") << u"İzmir"_s << u"izmir"_s;
    // This letter takes two UTF-16 units, so lowering case one QChar at a time would leave it
    // unchanged.
    QTest::newRow("outside the Basic Multilingual Plane") << u"a\U00010400b"_s << u"a\U00010428b"_s;
    // The accent on the Greek ό goes, but the letters stay Greek and are not transliterated.
    QTest::newRow("other scripts keep their letters") << u"Μόναχο"_s << u"μοναχο"_s;
}

void TestCatalog::searchFolding()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(SearchFolding::fold(text), folded);
}

// Rows for matches that need folding or alternate names, and for the order in which they are
// listed.
void TestCatalog::foldedSearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("site name without its accent")
        << "rivieres" << qsizetype(40) << QStringList{u"TroisRivieres/qc"_s};
    // The Wisconsin site contains the query as typed, while Montréal matches after folding. Exact
    // matches go first, although Montréal comes earlier in the catalog.
    QTest::newRow("exact matches first, then folded ones")
        << "montreal" << qsizetype(40) << QStringList{u"MontrealWI/wisconsin"_s, u"Montreal/qc"_s};
    // With room for one result, the folded match is dropped. A search that stopped at the first
    // hit in catalog order would return Montréal instead.
    QTest::newRow("exact matches fill the limit")
        << "montreal" << qsizetype(1) << QStringList{u"MontrealWI/wisconsin"_s};
    // Montréal itself fails on "wisc", so the remaining match has to come from folding the query,
    // not just the names.
    QTest::newRow("accented query finds the plain name")
        << "MONTRÉAL wisc" << qsizetype(40) << QStringList{u"MontrealWI/wisconsin"_s};
    QTest::newRow("alternate name of a site") << "cologne" << qsizetype(40) << QStringList{u"Koeln/nrw"_s};
    QTest::newRow("alternate name with its umlaut")
        << "münchen" << qsizetype(40) << QStringList{u"Munich/by"_s};
    QTest::newRow("alternate name folded") << "munchen" << qsizetype(40) << QStringList{u"Munich/by"_s};
    // A region's alternate name finds all its sites, here both in Bayern.
    QTest::newRow("alternate name of a region")
        << "bavaria" << qsizetype(40) << QStringList{u"Munich/by"_s, u"Nuernberg/by"_s};
    // One term matches the region's alternate name as typed and the other needs folding, so a site
    // can match through a mix of both.
    QTest::newRow("region alternate with a folded site name")
        << "bavaria nurnberg" << qsizetype(40) << QStringList{u"Nuernberg/by"_s};
    QTest::newRow("typed apostrophe finds a typographic one")
        << "arthur's" << qsizetype(40) << QStringList{u"ArthursPass/canterbury"_s};
    QTest::newRow("typed apostrophe finds the okina")
        << "kapa'a" << qsizetype(40) << QStringList{u"Kapaa/hawaii"_s};
    QTest::newRow("region slug that is no name") << "nrw" << qsizetype(40) << QStringList();
    // Folding would strip a lone mark to an empty term, and an empty text occurs in every name.
    // The row expects no result, not the whole catalog.
    QTest::newRow("a mark alone matches as typed") << "́" << qsizetype(40) << QStringList();
}

void TestCatalog::foldedSearch()
{
    QFETCH(QString, query);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, expected);

    const Catalog catalog = foldingFixture();
    QCOMPARE(keysOf(catalog.search(query, limit)), expected);
    // A copy shares the folded texts built for the first search.
    const Catalog copy = catalog;
    // The original is searched first, so the copy is made after that work was done and must still
    // give the same list in the same order.
    QCOMPARE(keysOf(copy.search(query, limit)), expected);
}

void TestCatalog::alternateNamesRoundTrip()
{
    const Catalog catalog = foldingFixture();
    const auto decoded = Catalog::decode(catalog.encode());
    // Must come before std::get, which throws when the variant holds the error text instead.
    QVERIFY(std::holds_alternative<Catalog>(decoded));
    QCOMPARE(std::get<Catalog>(decoded), catalog);
    QCOMPARE(std::get<Catalog>(decoded).location(u"Koeln"_s)->site.alternateNames, QStringList{u"Cologne"_s});

    // Alternate names only help a search: a list holding other things keeps its texts, and a value that
    // is no list is left out, as are fields the decoder does not know.
    const auto lenient = Catalog::decode(R"({"generated": "g", "countries": [{"name": "C", "units": "metric",
        "regions": [{"name": "R", "slug": "r", "alt": "Are", "sites": [
            {"key": "A", "name": "A", "alt": ["Ay", 3, null, "Eh"]}]}]}]})");
    QVERIFY(std::holds_alternative<Catalog>(lenient));
    const SiteLocation a = *std::get<Catalog>(lenient).location(u"A"_s);
    // The list ["Ay", 3, null, "Eh"] keeps its two texts in order. The region's "alt" is a bare
    // string, not a list, and so counts as having no alternate names.
    QCOMPARE(a.site.alternateNames, (QStringList{u"Ay"_s, u"Eh"_s}));
    QVERIFY(a.region.alternateNames.isEmpty());
}

// Covers the lenient side of decoding: "version", "flag" and "population" are unknown and skipped,
// and a null latitude means the same as an absent one.
void TestCatalog::decodesStoredFieldsAndIgnoresUnknownKeys()
{
    // The longitude -79 is written without a fraction and must still be read as a number. The
    // country without regions has to survive too.
    const QByteArray json = R"({"generated": "today", "version": 3, "countries": [
        {"name": "Canada", "units": "metric", "flag": "red", "regions": [
            {"name": "Ontario", "slug": "ontario", "sites": [
                {"key": "Toronto", "name": "Toronto", "lat": 43.65, "lon": -79, "population": 2700000},
                {"key": "Ottawa", "name": "Ottawa", "lat": null, "lon": -75.7},
                {"key": "Barrie", "name": "Barrie"}
            ]}
        ]},
        {"name": "Empty", "units": "imperial", "regions": []}
    ]})";

    const auto decoded = Catalog::decode(json);
    // Shows the decoder's own message on failure, which says more than a failed check on the
    // variant would.
    if (const QString* error = std::get_if<QString>(&decoded))
        QFAIL(qPrintable(*error));
    const Catalog expected(
        u"today"_s,
        {Country{u"Canada"_s,
                 Units::metric,
                 {Region{u"Ontario"_s,
                         u"ontario"_s,
                         {site("Toronto", "Toronto", 43.65, -79.0),
                          site("Ottawa", "Ottawa", std::nullopt, -75.7), site("Barrie", "Barrie")}}}},
         Country{u"Empty"_s, Units::imperial, {}}});
    const Catalog& catalog = std::get<Catalog>(decoded);
    QCOMPARE(catalog.generated(), expected.generated());
    QCOMPARE(catalog.countries(), expected.countries());
    QCOMPARE(catalog.allLocations(), expected.allLocations());
    // Toronto is the one site here with both coordinates; Ottawa lacks its latitude and Barrie has
    // neither.
    QCOMPARE(catalog.located().size(), 1);
}

void TestCatalog::encodingRoundTrips()
{
    const Catalog catalog = fixture();
    const QByteArray json = catalog.encode();
    const auto decoded = Catalog::decode(json);
    QVERIFY(std::holds_alternative<Catalog>(decoded));
    QVERIFY(std::get<Catalog>(decoded) == catalog);

    // Absent coordinates are left out, not written as null.
    const QJsonObject country =
        QJsonDocument::fromJson(json).object().value(u"countries").toArray().at(0).toObject();
    // The third site of the first region is Saint Paul, which has a latitude and no longitude.
    const QJsonArray sites = country.value(u"regions").toArray().at(0).toObject().value(u"sites").toArray();
    // QJsonObject lists its keys in sorted order, so this is not the order of writing. Neither
    // "lon" nor a field for the empty alternate names may appear.
    QCOMPARE(sites.at(2).toObject().keys(), QStringList({u"key"_s, u"lat"_s, u"name"_s}));
    QCOMPARE(country.value(u"units").toString(), u"imperial"_s);
}

void TestCatalog::textStartingWithU_FEFFRoundTrips()
{
    // Read back as raw UTF-8, a leading U+FEFF would be taken for a byte order mark and dropped.
    const QString name = QChar(0xFEFF) + u"Minneapolis"_s;
    // The mark is the first character of the name, since it is only at the start of a text that it
    // can pass for a byte order mark.
    const Catalog catalog(
        u"g"_s, {Country{u"C"_s,
                         Units::metric,
                         {Region{u"R"_s, u"r"_s, {Site{u"K"_s, name, std::nullopt, std::nullopt}}}}}});
    const auto decoded = Catalog::decode(catalog.encode());
    QVERIFY(std::holds_alternative<Catalog>(decoded));
    QCOMPARE(std::get<Catalog>(decoded).allLocations().first().site.name, name);
}

// Each description names the fault and then its place. A missing key is reported at the object
// that should hold it, a wrong value at the path of the value itself, and list positions count
// from 0.
void TestCatalog::decodeErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("description");

    // Puts the given text after a valid site and closes the open lists and objects. The faulty
    // site is therefore the second one, and its messages say sites[1].
    auto withSite = [](const char* site) {
        return QByteArray(R"({"generated":"g","countries":[{"name":"C","units":"metric","regions":[)"
                          R"({"name":"R","slug":"r","sites":[{"key":"A","name":"A"},)") +
               site + "]}]}]}";
    };

    QTest::newRow("empty text") << QByteArray() << "invalid JSON at offset 0: illegal value";
    // The text is 30 characters long, so the offset points at its end, where the closing bracket
    // was expected.
    QTest::newRow("malformed JSON") << QByteArray(R"({"generated":"g","countries":[)")
                                    << "invalid JSON at offset 30: unterminated array";
    QTest::newRow("top level is an array") << QByteArray("[]") << "expected an object at the top level";
    QTest::newRow("generated missing")
        << QByteArray(R"({"countries":[]})") << "required key \"generated\" is missing at the top level";
    QTest::newRow("generated is a number")
        << QByteArray(R"({"generated":1,"countries":[]})") << "expected a string at generated";
    QTest::newRow("countries missing")
        << QByteArray(R"({"generated":"g"})") << "required key \"countries\" is missing at the top level";
    QTest::newRow("countries is an object")
        << QByteArray(R"({"generated":"g","countries":{}})") << "expected an array at countries";
    QTest::newRow("country is a string")
        << QByteArray(R"({"generated":"g","countries":["C"]})") << "expected an object at countries[0]";
    QTest::newRow("country name missing")
        << QByteArray(R"({"generated":"g","countries":[{"units":"metric","regions":[]}]})")
        << "required key \"name\" is missing at countries[0]";
    QTest::newRow("units missing") << QByteArray(
                                          R"({"generated":"g","countries":[{"name":"C","regions":[]}]})")
                                   << "required key \"units\" is missing at countries[0]";
    QTest::newRow("units unknown")
        << QByteArray(R"({"generated":"g","countries":[{"name":"C","units":"kelvin","regions":[]}]})")
        << "\"kelvin\" is not one of \"imperial\" and \"metric\" at countries[0].units";
    // The names of the units are matched with their case, and the message quotes the value as it
    // was written.
    QTest::newRow("units capitalised")
        << QByteArray(R"({"generated":"g","countries":[{"name":"C","units":"Metric","regions":[]}]})")
        << "\"Metric\" is not one of \"imperial\" and \"metric\" at countries[0].units";
    QTest::newRow("units is a number")
        << QByteArray(R"({"generated":"g","countries":[{"name":"C","units":1,"regions":[]}]})")
        << "expected a string at countries[0].units";
    QTest::newRow("regions missing")
        << QByteArray(R"({"generated":"g","countries":[{"name":"C","units":"metric"}]})")
        << "required key \"regions\" is missing at countries[0]";
    // The first country is valid, so the path must count it: the fault lies in countries[1].
    QTest::newRow("fault in the second country")
        << QByteArray(R"({"generated":"g","countries":[{"name":"C","units":"metric","regions":[]},)"
                      R"({"name":"D","units":"metric","regions":[{"name":"R","sites":[]}]}]})")
        << "required key \"slug\" is missing at countries[1].regions[0]";
    // Null stands for "absent" with coordinates, but not with a list.
    QTest::newRow("sites is null")
        << QByteArray(R"({"generated":"g","countries":[{"name":"C","units":"metric","regions":[)"
                      R"({"name":"R","slug":"r","sites":null}]}]})")
        << "expected an array at countries[0].regions[0].sites";
    QTest::newRow("site key missing")
        << withSite(R"({"name":"B"})")
        << "required key \"key\" is missing at countries[0].regions[0].sites[1]";
    QTest::newRow("site name is a number") << withSite(R"({"key":"B","name":2})")
                                           << "expected a string at countries[0].regions[0].sites[1].name";
    // A number in quotes is not converted, even if it would parse.
    QTest::newRow("latitude is text") << withSite(R"({"key":"B","name":"B","lat":"44.9","lon":1})")
                                      << "expected a number or null at countries[0].regions[0].sites[1].lat";
    QTest::newRow("longitude is a boolean")
        << withSite(R"({"key":"B","name":"B","lat":1,"lon":true})")
        << "expected a number or null at countries[0].regions[0].sites[1].lon";
    QTest::newRow("site is an array")
        << withSite("[]") << "expected an object at countries[0].regions[0].sites[1]";
}

void TestCatalog::decodeErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, description);

    const auto decoded = Catalog::decode(json);
    QVERIFY(std::holds_alternative<QString>(decoded));
    QCOMPARE(std::get<QString>(decoded), description);
}

// The layout column is either one of three words that describe a folder structure or the text to
// store as catalog.json. An empty message means that loading must succeed.
void TestCatalog::load_data()
{
    QTest::addColumn<QString>("layout"); // "none", "empty bundle", "folder", or the catalog's text
    QTest::addColumn<QString>("message");

    QTest::newRow("no bundle") << "none"
                               << "unable to find bundle named NightcastKit_NightcastKit";
    QTest::newRow("bundle without catalog") << "empty bundle"
                                            << "catalog.json is missing from NightcastKit resources";
    QTest::newRow("catalog is a folder") << "folder"
                                         << "catalog.json could not be decoded: file to open is a directory";
    // The decoder's description is passed on after a prefix that names the file, so the cause is
    // not lost.
    QTest::newRow("catalog not decodable")
        << R"({"generated":"g"})"
        << "catalog.json could not be decoded: required key \"countries\" is missing at the top level";
    QTest::newRow("catalog decodes") << R"({"generated":"g","countries":[]})"
                                     << "";
}

void TestCatalog::load()
{
    QFETCH(QString, layout);
    QFETCH(QString, message);

    // The first directory stays empty and the bundle goes into the second, so a successful load
    // shows that the search goes on past a folder without a bundle.
    QTemporaryDir first, second;
    const QString bundle = second.path() + u"/NightcastKit_NightcastKit.bundle"_s;
    if (layout != u"none")
        QVERIFY(QDir().mkpath(bundle));
    if (layout == u"folder") {
        // Makes a directory with the name of the file, so the entry exists but cannot be read as a
        // catalog.
        QVERIFY(QDir().mkpath(bundle + u"/catalog.json"_s));
    } else if (layout != u"none" && layout != u"empty bundle") {
        // The file object is destroyed at the end of this block, which flushes and closes it.
        // Without that, load() could find the file still empty.
        QFile file(bundle + u"/catalog.json"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(layout.toUtf8());
    }

    const auto loaded = Catalog::load({first.path(), second.path()});
    if (message.isEmpty()) {
        QVERIFY(std::holds_alternative<Catalog>(loaded));
        QCOMPARE(std::get<Catalog>(loaded).generated(), u"g"_s);
    } else {
        QVERIFY(std::holds_alternative<QString>(loaded));
        QCOMPARE(std::get<QString>(loaded), message);
    }
}

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
