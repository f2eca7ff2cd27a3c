/*
 * Checks how a chart pixel's colour is turned into the legend entries it may stand for. The table
 * of chartPixels gives units, a pixel and the texts expected; the test looks the pixel up in the
 * legend for those units and compares the texts in order. The other two tests check that a match
 * leads back to its swatch, and how several matches become one string.
 */
#include "NightcastKit/key/LegendMatch.h"

#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NightcastKit::Units)

class TestLegendMatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once for each row.
    void chartPixels_data();
    void chartPixels();
    void matchesPointAtTheirSwatch();
    void describeJoinsLines();
};

void TestLegendMatch::chartPixels_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one row only: humidity")
        << Units::metric << qRgb(0x94, 0xFE, 0x6A) << QStringList{u"Humidity: 60% to 65%"_s};
    QTest::newRow("three rows share 2C6CAC")
        << Units::metric << qRgb(0x2C, 0x6C, 0xAC)
        << QStringList{u"Transparency: Above Average"_s, u"Seeing: Good 4/5"_s, u"Wind: 9 to 18 km/h"_s};
    QTest::newRow("wind labels follow the units")
        << Units::imperial << qRgb(0x2C, 0x6C, 0xAC)
        << QStringList{u"Transparency: Above Average"_s, u"Seeing: Good 4/5"_s, u"Wind: 6 to 11 mph"_s};
    QTest::newRow("clear sky in four rows")
        << Units::metric << qRgb(0x00, 0x3F, 0x7F)
        << QStringList{u"Cloud Cover: Clear"_s, u"Transparency: Transparent"_s, u"Seeing: Excellent 5/5"_s,
                       u"Wind: 0 to 8 km/h"_s};
    // Offsets of 2, 3 and 1 still match, while the next row's single offset of 4 does not: the
    // channels are not added up.
    QTest::newRow("within tolerance")
        << Units::metric << qRgb(0x94 + 2, 0xFE - 3, 0x6A + 1) << QStringList{u"Humidity: 60% to 65%"_s};
    QTest::newRow("just beyond tolerance") << Units::metric << qRgb(0x94 + 4, 0xFE, 0x6A) << QStringList{};
    // FBFBFB is Overcast and -5 to 0 °C; F9F9F9 (strongest wind) is near, but another entry's colour.
    QTest::newRow("exact colour names only its own entries")
        << Units::metric << qRgb(0xFB, 0xFB, 0xFB)
        << QStringList{u"Cloud Cover: Overcast"_s, u"Temperature: -5°C to 0°C"_s};
    QTest::newRow("grey of poor transparency is not above 45 °C")
        << Units::metric << qRgb(0xC7, 0xC7, 0xC7)
        << QStringList{u"Transparency: Poor"_s, u"Seeing: Bad 1/5"_s, u"Wind: 46 to 72 km/h"_s};
    QTest::newRow("grey above 45 °C is not poor transparency")
        << Units::metric << qRgb(0xC6, 0xC6, 0xC6) << QStringList{u"Temperature: > 45°C"_s};
    QTest::newRow("30% covered is not 35% humidity")
        << Units::metric << qRgb(0x4F, 0x8F, 0xCF) << QStringList{u"Cloud Cover: 30% covered"_s};
    QTest::newRow("35% humidity is not 30% covered")
        << Units::metric << qRgb(0x4E, 0x8E, 0xCE) << QStringList{u"Humidity: 35% to 40%"_s};
    // Off by at most 2 from 4F8FCF but by 3 from 4E8ECE, the two key colours of the rows above.
    QTest::newRow("near one key colour, nearer than to the next")
        << Units::metric << qRgb(0x4F, 0x8F, 0xD1) << QStringList{u"Cloud Cover: 30% covered"_s};
    // The largest channel difference is 1 from 4F8FCF (0, 1, 1) and from 4E8ECE (1, 0, 0), so this
    // is a tie. Summed differences would favour the humidity entry.
    QTest::newRow("as near to two key colours names neither")
        << Units::metric << qRgb(0x4F, 0x8E, 0xCE) << QStringList{};
    QTest::newRow("C3C3C3 is 80% covered, not a grey of another row")
        << Units::metric << qRgb(0xC3, 0xC3, 0xC3) << QStringList{u"Cloud Cover: 80% covered"_s};
    QTest::newRow("chart background matches nothing") << Units::metric << qRgb(0, 0, 0) << QStringList{};
    QTest::newRow("text grey matches nothing") << Units::metric << qRgb(0x80, 0x80, 0x80) << QStringList{};
    // The colour is that of the humidity entry above, so only the zero alpha can rule it out.
    QTest::newRow("transparent pixel matches nothing")
        << Units::metric << qRgba(0x94, 0xFE, 0x6A, 0) << QStringList{};
}

void TestLegendMatch::chartPixels()
{
    QFETCH(Units, units);
    QFETCH(QRgb, pixel);
    QFETCH(QStringList, expected);
    QStringList texts;
    for (const LegendMatch& match : LegendMatching::matches(Legend::sections(units), pixel))
        texts.append(match.text());
    QCOMPARE(texts, expected);
}

void TestLegendMatch::matchesPointAtTheirSwatch()
{
    const QList<LegendSection> sections = Legend::sections(Units::metric);
    const QList<LegendMatch> found = LegendMatching::matches(sections, qRgb(0x63, 0xA3, 0xE3));
    QCOMPARE(found.size(), 4); // cloud cover 40%, transparency, seeing, wind 19 to 27 km/h
    // The indexes count within the list handed to matches(), so they are resolved against that
    // same list.
    for (const LegendMatch& match : found) {
        const LegendSwatch& swatch = sections.at(match.section).swatches.at(match.swatch);
        QCOMPARE(swatch.hex, u"63A3E3"_s);
        QCOMPARE(swatch.label, match.label);
        QCOMPARE(sections.at(match.section).title, match.title);
    }
}

void TestLegendMatch::describeJoinsLines()
{
    QCOMPARE(LegendMatching::describe({}), QString());
    // The indexes need not fit a legend here, since describe() gets no sections and works from
    // title and label.
    const QList<LegendMatch> two{{0, 1, u"Seeing"_s, u"Poor 2/5"_s}, {1, 2, u"Wind"_s, u"0 to 5 mph"_s}};
    QCOMPARE(LegendMatching::describe(two), u"Seeing: Poor 2/5\nWind: 0 to 5 mph"_s);
}

QTEST_GUILESS_MAIN(TestLegendMatch)
#include "tst_legendmatch.moc"
