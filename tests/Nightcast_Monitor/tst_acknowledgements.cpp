/*
 * Checks the acknowledgements text built from a set of credits: its headings and their order, the
 * passages in each section, and the wording that depends on two flags. The text is cut at blank
 * lines into pairs of heading and body, and the tests pick a section by its index in that list.
 * Made-up credits let a test recognise where a name ends up, while one test reads the credits of
 * the build itself. The last test parses the text as Markdown to see what a reader would get.
 */
#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/about/Acknowledgements.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// Each name is different, so a credit that lands in the wrong sentence is noticed. The catalogue
// flag defaults to true, which gives the longer site list section.
Acknowledgements::Credits testCredits(bool permission, bool catalogFromChartService = true)
{
    // The fields are filled by position: a field added to Credits or moved within it needs the
    // same change here, or the names shift silently, as they are all strings.
    return {u"Creator Name"_s,
            u"Owner Name"_s,
            u"Designer Name"_s,
            u"Centre Name"_s,
            u"https://centre.invalid/model"_s,
            u"Service Name"_s,
            u"Author Name"_s,
            u"Dedicated Name"_s,
            permission,
            catalogFromChartService};
}

// The sections as (heading, body) pairs, in order.
QList<std::pair<QString, QString>> sections(const QString& text)
{
    // "**A**\nOne.\n\n**B**\nTwo." becomes ("**A**", "One.") and ("**B**", "Two.").
    QList<std::pair<QString, QString>> result;
    for (const QString& section : text.split(u"\n\n"_s)) {
        // Without a line break indexOf() gives -1; left(-1) and mid(0) then both return the whole
        // section, so heading and body are equal and the comparison of headings fails.
        const qsizetype lineBreak = section.indexOf(u'\n');
        result.append({section.left(lineBreak), section.mid(lineBreak + 1)});
    }
    return result;
}

} // namespace

class TestAcknowledgements : public QObject
{
    Q_OBJECT

private slots:
    void sixSectionsUnderBoldHeadings();
    void sectionsSayWhatTheySay_data();
    void sectionsSayWhatTheySay();
    void permissionIsClaimedOnlyWhenGiven();
    void siteListCreditsTheChartServiceOnlyWhenItWasTheSource();
    void buildDefaultsNameNobody();
    void readsAsMarkdownWithLiveLinks();
};

void TestAcknowledgements::sixSectionsUnderBoldHeadings()
{
    const auto parts = sections(Acknowledgements::text(testCredits(false)));
    QStringList headings;
    for (const auto& [heading, body] : parts) {
        headings.append(heading);
        QVERIFY(!body.isEmpty());
        // A body is a single paragraph line. A blank line inside one would already have split it
        // and shown up as an extra heading.
        QVERIFY2(!body.contains(u'\n'), qPrintable(body));
    }
    // This order fixes the indexes used by the other tests: 0 is the chart service, 1 the
    // ownership, 4 the site list and 5 the nearest site.
    QCOMPARE(headings, QStringList({u"**Nightcast Chart**"_s, u"**Ownership**"_s, u"**Forecast model**"_s,
                                    u"**Darkness line**"_s, u"**Site list**"_s, u"**Nearest site**"_s}));
}

// Each row names a section by index and a passage its body must contain. %HOST% stands for the
// chart service's host, which the test fills in from the program's own value so that the two can't
// differ.
void TestAcknowledgements::sectionsSayWhatTheySay_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("passage");

    QTest::newRow("chart service link") << 0 << u"[Nightcast Chart](https://%HOST%/csk/)"_s;
    QTest::newRow("creator") << 0 << u"created by Creator Name, who designed its web pages"_s;
    QTest::newRow("download sentence")
        << 0 << u"The app downloads each chart from that site when you open it."_s;
    QTest::newRow("owner") << 1 << u"owned by Owner Name."_s;
    QTest::newRow("not official") << 1 << u"not an official product of Nightcast Chart"_s;
    QTest::newRow("model designer") << 2 << u"designed by Designer Name"_s;
    QTest::newRow("centre link") << 2 << u"[Centre Name](https://centre.invalid/model)"_s;
    QTest::newRow("data credit") << 2 << u"credit the data to Service Name."_s;
    QTest::newRow("credits page") << 2 << u"[credits page](https://%HOST%/csk/credits.html)"_s;
    QTest::newRow("darkness author") << 3 << u"algorithm by Author Name"_s;
    QTest::newRow("1998") << 3 << u"1998"_s;
    QTest::newRow("site list sentence")
        << 4 << u"The list of sites and their coordinates was built from the Nightcast Chart website."_s;
    QTest::newRow("unplotted sites")
        << 4
        << u"Sites that the website does not plot on its map are listed but skipped when the app looks for "
           u"the closest chart."_s;
    QTest::newRow("GeoNames") << 4 << u"[GeoNames](https://www.geonames.org/)"_s;
    QTest::newRow("licence") << 4 << u"[CC BY 4.0](https://creativecommons.org/licenses/by/4.0/)"_s;
    QTest::newRow("haversine")
        << 5
        << u"The distance from your position to each site uses the haversine formula on a spherical Earth "
           u"with a mean radius of 6371.0088 km."_s;
}

void TestAcknowledgements::sectionsSayWhatTheySay()
{
    QFETCH(int, section);
    QFETCH(QString, passage);
    // Rows without the marker pass through unchanged.
    passage.replace(u"%HOST%"_s, NightcastKit::Starvault::host());
    const auto parts = sections(Acknowledgements::text(testCredits(false)));
    // The passage may stand anywhere in the body, so text around it can change freely; a failure
    // prints the whole body.
    QVERIFY2(parts.at(section).second.contains(passage), qPrintable(parts.at(section).second));
}

void TestAcknowledgements::permissionIsClaimedOnlyWhenGiven()
{
    // The two texts differ in the permission flag alone, so any difference in section 1 comes from
    // it.
    const QString without = sections(Acknowledgements::text(testCredits(false))).at(1).second;
    const QString with = sections(Acknowledgements::text(testCredits(true))).at(1).second;
    QVERIFY(!without.contains(u"permission"_s));
    QVERIFY(
        with.contains(u"with the permission of Nightcast Chart's owner, which was given to this app and does "
                      u"not pass to anyone else."_s));
    // The dedication is a text of its own, outside the six sections.
    QCOMPARE(Acknowledgements::dedication(testCredits(false)), u"In Memory of Dedicated Name"_s);
}

void TestAcknowledgements::siteListCreditsTheChartServiceOnlyWhenItWasTheSource()
{
    // With the second flag off, the section must credit GeoNames alone and not mention the website
    // at all.
    const QString fromGeoNames = sections(Acknowledgements::text(testCredits(false, false))).at(4).second;
    QVERIFY2(!fromGeoNames.contains(u"website"_s), qPrintable(fromGeoNames));
    QVERIFY(fromGeoNames.startsWith(u"The place names and coordinates in this build come from "
                                    u"[GeoNames](https://www.geonames.org/), licensed under "
                                    u"[CC BY 4.0](https://creativecommons.org/licenses/by/4.0/)"_s));
    const QString fromService = sections(Acknowledgements::text(testCredits(false, true))).at(4).second;
    QVERIFY(fromService.startsWith(
        u"The list of sites and their coordinates was built from the Nightcast Chart website."_s));
    // The sentences about the website are put before the GeoNames passage and don't replace it:
    // the shorter section must reappear unchanged at the end of the longer one.
    QVERIFY(fromService.endsWith(fromGeoNames));
}

void TestAcknowledgements::buildDefaultsNameNobody()
{
    // These checks describe a build left at its defaults. One configured with a permission, a
    // catalogue from the chart service or a name for the dedication would fail here.
    const Acknowledgements::Credits built = Acknowledgements::builtCredits();
    QVERIFY(!built.chartPermissionGiven);
    QVERIFY(!built.catalogFromChartService);
    QVERIFY(!Acknowledgements::text().contains(u"built from the Nightcast Chart website"_s));
    QCOMPARE(Acknowledgements::dedication(), u"In Memory of the Founder of Nightcast Chart"_s);
    // Every credit is filled in, so no sentence has a hole.
    for (const QString& name : {built.chartCreator, built.appOwner, built.modelDesigner, built.forecastCentre,
                                built.forecastCentreURL, built.weatherService, built.darknessAuthor})
        QVERIFY(!name.isEmpty());
    // The default creator is a phrase that has to fit the same sentence as a name: "created by
    // Creator Name, who" in the rows above becomes "created by its founder, who".
    QVERIFY(Acknowledgements::text().contains(u"created by its founder, who"_s));
}

void TestAcknowledgements::readsAsMarkdownWithLiveLinks()
{
    QTextDocument document;
    document.setMarkdown(Acknowledgements::text(testCredits(false)));
    QStringList boldRuns;
    QStringList anchors;
    // A fragment is a run of text with one format, so headings and links come out as separate
    // pieces of their paragraph.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Parsing removes the asterisks: "**Ownership**" arrives as the bold run "Ownership".
            // The list is compared exactly, so bold text within a body would fail the test too.
            if (fragment.charFormat().fontWeight() >= QFont::Bold)
                boldRuns.append(fragment.text());
            // Fragments are counted, not links: a link whose text changed format midway would be
            // counted twice.
            if (fragment.charFormat().isAnchor())
                anchors.append(fragment.charFormat().anchorHref());
        }
    }
    QCOMPARE(boldRuns, QStringList({u"Nightcast Chart"_s, u"Ownership"_s, u"Forecast model"_s,
                                    u"Darkness line"_s, u"Site list"_s, u"Nearest site"_s}));
    // The chart service, the forecast centre, the credits page, GeoNames and the licence.
    QCOMPARE(anchors.size(), 5);
    // A link that lost its scheme, or one that uses plain http, fails here with its address in the
    // output.
    for (const QString& anchor : anchors)
        QVERIFY2(anchor.startsWith(u"https://"_s), qPrintable(anchor));
}

QTEST_MAIN(TestAcknowledgements)
#include "tst_acknowledgements.moc"
