/*
 * Checks which sites SiteQuery suggests, finds by text and resolves from identifiers, measured
 * against the bundled catalog and the contents of the shared store. Each test begins with an
 * emptied store, writes recents, a default site or own sites as needed, and then asks the query.
 * Suggestions are the known recents in their order, followed by the default site unless it is
 * already among them. Two tests keep one query object across changes to the store to show that its
 * answers follow them.
 */
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/SiteQuery.h"

#include <QTest>

using namespace NightcastMonitorWidget;
using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

// Keeps order and repeats, so comparing the lists also catches a moved or doubled site.
QStringList idsOf(const QList<SiteEntity>& entities)
{
    QStringList ids;
    for (const auto& entity : entities)
        ids.append(entity.id);
    return ids;
}

// The first `count` keys of the bundled catalog's sites, in catalog order, skipping the default site.
QStringList catalogKeys(qsizetype count)
{
    QStringList keys;
    for (const auto& location : Catalog::bundled().allLocations()) {
        // Leaving out the default site lets a test tell a key it wrote from the built-in fallback.
        // The contains() check keeps the keys distinct when several locations share one site.
        if (location.site.key != SettingsDefaults::siteKey && !keys.contains(location.site.key))
            keys.append(location.site.key);
        if (keys.size() == count)
            break;
    }
    // A catalog with fewer suitable sites gives a shorter list, so callers that read two keys need
    // a catalog with at least two besides the default.
    return keys;
}

} // namespace

class TestSiteQuery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void suggested_data();
    void suggested();
    void suggestionsFollowTheStoreBetweenRequests();
    void suggestionsCarryDisplayNames();
    void matching_data();
    void matching();
    void identifiers_data();
    void identifiers();
    void ownSitesAreOfferedFoundAndResolved();
};

void TestSiteQuery::init()
{
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what an earlier one wrote.
    AppGroup::defaults()->clear();
}

void TestSiteQuery::suggested_data()
{
    // An empty optional means that the setting is not written at all, which is a different case
    // from writing an empty or unknown value.
    QTest::addColumn<std::optional<QString>>("recentsJSON");
    QTest::addColumn<std::optional<QString>>("defaultKey");
    QTest::addColumn<QStringList>("expected");

    const QStringList keys = catalogKeys(2);
    const QString a = keys.at(0);
    const QString b = keys.at(1);
    const QString minneapolis = SettingsDefaults::siteKey;

    QTest::newRow("fresh store: the default site alone")
        << std::optional<QString>() << std::optional<QString>() << QStringList{minneapolis};
    // b comes later in the catalog than a, so getting b first shows that the order is that of the
    // recents.
    QTest::newRow("recents, then the default site")
        << std::optional(Recents::json({b, a})) << std::optional<QString>() << QStringList{b, a, minneapolis};
    QTest::newRow("default site among the recents is neither moved nor repeated")
        << std::optional(Recents::json({b, a})) << std::optional(a) << QStringList{b, a};
    QTest::newRow("default site first among the recents")
        << std::optional(Recents::json({minneapolis, b})) << std::optional<QString>()
        << QStringList{minneapolis, b};
    // A stored key that cannot be resolved is not replaced by the built-in default: the result is
    // b alone, without Minneapolis.
    QTest::newRow("default key the catalog does not know adds nothing")
        << std::optional(Recents::json({b})) << std::optional(u"NoSuchSite"_s) << QStringList{b};
    QTest::newRow("empty default key adds nothing")
        << std::optional(Recents::json({b})) << std::optional(QString()) << QStringList{b};
    QTest::newRow("unknown recents are skipped, the order kept")
        << std::optional(Recents::json({b, u"Gone"_s, a})) << std::optional<QString>()
        << QStringList{b, a, minneapolis};
    // The default is set to b here, so the result has to come from the default site and the broken
    // text contributes nothing.
    QTest::newRow("unreadable recents read as none")
        << std::optional(u"{not json"_s) << std::optional(b) << QStringList{b};
}

void TestSiteQuery::suggested()
{
    QFETCH(std::optional<QString>, recentsJSON);
    QFETCH(std::optional<QString>, defaultKey);
    QFETCH(QStringList, expected);
    {
        // This handle is gone before the query runs, so the values have to reach the query through
        // the shared store.
        const auto store = AppGroup::defaults();
        if (recentsJSON)
            setSharedRecentsJSON(*store, *recentsJSON);
        if (defaultKey)
            setSharedSiteKey(*store, *defaultKey);
    }
    QCOMPARE(idsOf(SiteQuery().suggestedEntities()), expected);
}

void TestSiteQuery::suggestionsFollowTheStoreBetweenRequests()
{
    const QStringList keys = catalogKeys(2);
    // One query object across changes the application makes: nothing of the store is kept.
    const SiteQuery query;
    QCOMPARE(idsOf(query.suggestedEntities()), QStringList{SettingsDefaults::siteKey});
    // The answers grow step by step: the built-in default alone, then keys 0 in its place, then
    // keys 1 from the recents ahead of keys 0.
    setSharedSiteKey(*AppGroup::defaults(), keys.at(0));
    QCOMPARE(idsOf(query.suggestedEntities()), QStringList{keys.at(0)});
    setSharedRecentsJSON(*AppGroup::defaults(), Recents::json({keys.at(1)}));
    // The parentheses around the list keep the comma inside its braces from splitting the macro's
    // arguments.
    QCOMPARE(idsOf(query.suggestedEntities()), (QStringList{keys.at(1), keys.at(0)}));
}

void TestSiteQuery::suggestionsCarryDisplayNames()
{
    // The store is empty at this point, so the one suggestion is the built-in default site.
    const QList<SiteEntity> suggested = SiteQuery().suggestedEntities();
    QCOMPARE(suggested.size(), 1);
    QCOMPARE(suggested.constFirst().id, u"Minneapolis"_s);
    QCOMPARE(suggested.constFirst().name, u"Minneapolis, Minnesota"_s);
    QCOMPARE(suggested.constFirst().displayTitle(), u"Minneapolis, Minnesota"_s);
}

void TestSiteQuery::matching_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("a country's name, far more than 40 sites") << u"United States"_s;
    QTest::newRow("a fragment in capitals") << u"MINNE"_s;
    QTest::newRow("two terms") << u"paris france"_s;
    QTest::newRow("nothing matches") << u"zzzqqqxxx"_s;
    QTest::newRow("only blanks") << u" \t "_s;
}

void TestSiteQuery::matching()
{
    QFETCH(QString, text);
    // The catalog's own search with a limit of 40 is the yardstick: the query must return the same
    // sites in the same order, neither filtering nor sorting them again.
    const auto expected = Catalog::bundled().search(text, 40);
    const QList<SiteEntity> found = SiteQuery().entitiesMatching(text);
    QCOMPARE(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(found.at(i).id, expected.at(i).site.key);
        QCOMPARE(found.at(i).name, expected.at(i).displayName());
    }
    // Reaching 40 proves a limit only if more sites match, so the second search with a limit of
    // 1000 confirms that the catalog holds more.
    if (text == u"United States") {
        QCOMPARE(found.size(), 40);
        QVERIFY(Catalog::bundled().search(text, 1000).size() > 40);
    }
}

void TestSiteQuery::identifiers_data()
{
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<QStringList>("expected");

    const QStringList keys = catalogKeys(2);
    QTest::newRow("unknown then known: just the known")
        << QStringList{u"X-not-a-site"_s, keys.at(0)} << QStringList{keys.at(0)};
    // Reversed against the catalog's order, so walking the catalog and picking the wanted keys
    // would fail.
    QTest::newRow("order of the identifiers kept")
        << QStringList{keys.at(1), keys.at(0)} << QStringList{keys.at(1), keys.at(0)};
    // The key is "Minneapolis", and the lower case form must not resolve to it, although the text
    // search accepts capitals.
    QTest::newRow("letter case matters") << QStringList{u"minneapolis"_s} << QStringList{};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestSiteQuery::identifiers()
{
    QFETCH(QStringList, identifiers);
    QFETCH(QStringList, expected);
    QCOMPARE(idsOf(SiteQuery().entities(identifiers)), expected);
}

void TestSiteQuery::ownSitesAreOfferedFoundAndResolved()
{
    // What the application saved: one own site, shown last and set as the default site.
    const OwnSite meadow{.key = u"DarkMeadow"_s,
                         .name = u"Dark Meadow"_s,
                         .region = u"North Shore"_s,
                         .lat = 47.5,
                         .lon = -91.0,
                         .units = Units::imperial};
    {
        auto store = AppGroup::defaults();
        // The own site has to be in the store for its key to resolve, because the recents hold
        // only the key and the catalog does not supply this site.
        QVERIFY(OwnSitesStore::write(*store, {meadow}).written);
        setSharedRecentsJSON(*store, Recents::json({u"DarkMeadow"_s}));
    }
    const SiteQuery query;
    // The display name joins the site's name and region with a comma.
    const SiteEntity expected{u"DarkMeadow"_s, u"Dark Meadow, North Shore"_s};
    // The default site follows in the list, so only the first entry is compared.
    QCOMPARE(query.suggestedEntities().first(), expected);
    // One term comes from the name and the other from the region, so both have to be searched
    // together.
    QCOMPARE(query.entitiesMatching(u"meadow north"_s), QList<SiteEntity>{expected});
    // These words occur in neither the name nor the region: own sites are found by them as a
    // group.
    QCOMPARE(query.entitiesMatching(u"my sites"_s), QList<SiteEntity>{expected});
    QCOMPARE(query.entities({u"DarkMeadow"_s, u"Nowhere"_s}), QList<SiteEntity>{expected});

    // Removed in the application, it is gone at the next request.
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {}).written);
    // The same query object resolved this key a moment ago, so an empty answer shows that own
    // sites are read anew. The key itself is still among the recents.
    QVERIFY(query.entities({u"DarkMeadow"_s}).isEmpty());
}

// Creates a QCoreApplication only, as nothing here needs a window or a display.
QTEST_GUILESS_MAIN(TestSiteQuery)
#include "tst_sitequery.moc"
