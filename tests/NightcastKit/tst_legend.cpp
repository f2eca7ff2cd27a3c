/*
 * Pins down the legend that explains the forecast colours: its six sections, their labels and
 * colours in both unit systems, and how a single swatch turns its hex text into a colour. Most
 * tests ask Legend for its sections and flatten them into string lists to compare with tables
 * written out here. The colour tests build swatches by hand instead, to reach texts the legend
 * itself does not contain. Identity and hashing are checked too, since swatches are kept in sets.
 */
#include "NightcastKit/key/Legend.h"

#include <QSet>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

// Lets Units be stored in a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(NightcastKit::Units)

namespace {

// As a plain list, a mismatch is reported by QCOMPARE with the index of the first differing label.
QStringList labelsOf(const LegendSection& section)
{
    QStringList labels;
    for (const auto& swatch : section.swatches)
        labels.append(swatch.label);
    return labels;
}

QStringList hexesOf(const LegendSection& section)
{
    QStringList hexes;
    for (const auto& swatch : section.swatches)
        hexes.append(swatch.hex);
    return hexes;
}

// Returns a reference into the caller's list, so that list must outlive the result and must not be
// a temporary. An unknown title gives an empty static section instead, whose title then fails the
// caller's comparison.
const LegendSection& sectionTitled(const QList<LegendSection>& sections, const QString& title)
{
    static const LegendSection none;
    for (const auto& section : sections) {
        if (section.title == title)
            return section;
    }
    return none;
}

} // namespace

class TestLegend : public QObject
{
    Q_OBJECT

private slots:
    void sixSectionsInOrder_data();
    void sixSectionsInOrder();
    void sectionContent_data();
    void sectionContent();
    void unitsChangeOnlyWindAndTemperatureLabels();
    void idsAreDistinctWithinEachSection();
    void swatchColour_data();
    void swatchColour();
    void lowerCaseHexGivesSameColourButDifferentId();
    void equalValuesHashEqually();
};

void TestLegend::sixSectionsInOrder_data()
{
    QTest::addColumn<Units>("units");
    QTest::newRow("imperial") << Units::imperial;
    QTest::newRow("metric") << Units::metric;
}

void TestLegend::sixSectionsInOrder()
{
    QFETCH(Units, units);
    const auto sections = Legend::sections(units);
    QStringList titles;
    QList<qsizetype> counts;
    for (const auto& section : sections) {
        titles.append(section.title);
        counts.append(section.swatches.size());
        QCOMPARE(section.id(), section.title);
    }
    // The order is part of the check. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    QCOMPARE(titles, (QStringList{u"Cloud Cover"_s, u"Transparency"_s, u"Seeing"_s, u"Wind"_s, u"Humidity"_s,
                                  u"Temperature"_s}));
    QCOMPARE(counts, (QList<qsizetype>{11, 5, 5, 6, 16, 19}));
}

void TestLegend::sectionContent_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("hexes");

    // Labels and colours are matched by position: the first label belongs to the first hex value,
    // so a row inserted in one list needs its partner in the other.
    const QStringList cloudLabels{u"Overcast"_s,    u"90% covered"_s, u"80% covered"_s, u"70% covered"_s,
                                  u"60% covered"_s, u"50% covered"_s, u"40% covered"_s, u"30% covered"_s,
                                  u"20% covered"_s, u"10% covered"_s, u"Clear"_s};
    const QStringList cloudHexes{u"FBFBFB"_s, u"EAEAEA"_s, u"C2C2C2"_s, u"AEEEEE"_s, u"9ADADA"_s, u"77B7F7"_s,
                                 u"63A3E3"_s, u"4F8FCF"_s, u"2767A7"_s, u"135393"_s, u"003F7F"_s};
    // Transparency and seeing share these five colours, worst condition first.
    const QStringList fiveHexes{u"C7C7C7"_s, u"95D5D5"_s, u"63A3E3"_s, u"2C6CAC"_s, u"003F7F"_s};
    const QStringList transparencyLabels{u"Poor"_s, u"Below Average"_s, u"Average"_s, u"Above Average"_s,
                                         u"Transparent"_s};
    const QStringList seeingLabels{u"Bad 1/5"_s, u"Poor 2/5"_s, u"Average 3/5"_s, u"Good 4/5"_s,
                                   u"Excellent 5/5"_s};
    // The same five colours with one lighter shade in front for the strongest wind. That shade is
    // F9F9F9, not the FBFBFB of the cloud and temperature rows.
    const QStringList windHexes{u"F9F9F9"_s, u"C7C7C7"_s, u"95D5D5"_s, u"63A3E3"_s, u"2C6CAC"_s, u"003F7F"_s};
    const QStringList humidityLabels{u"<25%"_s,       u"25% to 30%"_s, u"30% to 35%"_s, u"35% to 40%"_s,
                                     u"40% to 45%"_s, u"45% to 50%"_s, u"50% to 55%"_s, u"55% to 60%"_s,
                                     u"60% to 65%"_s, u"65% to 70%"_s, u"70% to 75%"_s, u"75% to 80%"_s,
                                     u"80% to 85%"_s, u"85% to 90%"_s, u"90% to 95%"_s, u"95% to 100%"_s};
    // Humidity runs from low to high, so here the dry end comes first, unlike the cloud row that
    // ends with its clear value.
    const QStringList humidityHexes{u"08035D"_s, u"0D4D8D"_s, u"3070B0"_s, u"4E8ECE"_s,
                                    u"71B1F1"_s, u"80C0C0"_s, u"09FEED"_s, u"55FAAD"_s,
                                    u"94FE6A"_s, u"EAFB16"_s, u"FEC600"_s, u"FC8602"_s,
                                    u"FE3401"_s, u"EA0000"_s, u"B70000"_s, u"E10000"_s};
    // The near-white FBFBFB at index 8 marks the band just below freezing, -5°C to 0°C or 23°F to
    // 32°F, and so breaks the run of blues and greens.
    const QStringList temperatureHexes{u"FC00FC"_s, u"000085"_s, u"0000B2"_s, u"0000EC"_s, u"0034FE"_s,
                                       u"0089FE"_s, u"00D4FE"_s, u"1EFEDE"_s, u"FBFBFB"_s, u"5EFE9E"_s,
                                       u"A2FE5A"_s, u"FEDE00"_s, u"FE9E00"_s, u"FE5A00"_s, u"FE1E00"_s,
                                       u"E20000"_s, u"A90000"_s, u"7E0000"_s, u"C6C6C6"_s};

    // These four sections must read the same in both systems, so each is added twice with
    // identical expectations. With the four rows for wind and temperature below, that makes
    // twelve, one for each section and system.
    for (const Units units : {Units::imperial, Units::metric}) {
        const char* suffix = units == Units::metric ? "metric" : "imperial";
        QTest::addRow("cloud cover, %s", suffix) << units << u"Cloud Cover"_s << cloudLabels << cloudHexes;
        QTest::addRow("transparency, %s", suffix)
            << units << u"Transparency"_s << transparencyLabels << fiveHexes;
        QTest::addRow("seeing, %s", suffix) << units << u"Seeing"_s << seeingLabels << fiveHexes;
        QTest::addRow("humidity, %s", suffix) << units << u"Humidity"_s << humidityLabels << humidityHexes;
    }

    // Whole-number bands that neither overlap nor leave out a whole number: 45 ends one and 46
    // starts the next.
    QTest::newRow("wind, metric") << Units::metric << u"Wind"_s
                                  << QStringList{u">72 km/h"_s,      u"46 to 72 km/h"_s, u"28 to 45 km/h"_s,
                                                 u"19 to 27 km/h"_s, u"9 to 18 km/h"_s,  u"0 to 8 km/h"_s}
                                  << windHexes;
    QTest::newRow("wind, imperial") << Units::imperial << u"Wind"_s
                                    << QStringList{u">45 mph"_s,      u"29 to 45 mph"_s, u"17 to 28 mph"_s,
                                                   u"12 to 16 mph"_s, u"6 to 11 mph"_s,  u"0 to 5 mph"_s}
                                    << windHexes;
    QTest::newRow("temperature, metric")
        << Units::metric << u"Temperature"_s
        << QStringList{u"< -40°C"_s,        u"-40°C to -35°C"_s, u"-35°C to -30°C"_s, u"-30°C to -25°C"_s,
                       u"-25°C to -20°C"_s, u"-20°C to -15°C"_s, u"-15°C to -10°C"_s, u"-10°C to -5°C"_s,
                       u"-5°C to 0°C"_s,    u"0°C to 5°C"_s,     u"5°C to 10°C"_s,    u"10°C to 15°C"_s,
                       u"15°C to 20°C"_s,   u"20°C to 25°C"_s,   u"25°C to 30°C"_s,   u"30°C to 35°C"_s,
                       u"35°C to 40°C"_s,   u"40°C to 45°C"_s,   u"> 45°C"_s}
        << temperatureHexes;
    // The limits are the metric ones converted exactly, 5 Celsius degrees being 9 Fahrenheit
    // degrees: -35°C is -31°F and 45°C is 113°F. Both scales meet at -40, so the first labels
    // differ only in their unit letter.
    QTest::newRow("temperature, imperial")
        << Units::imperial << u"Temperature"_s
        << QStringList{u"< -40°F"_s,       u"-40°F to -31°F"_s, u"-31°F to -22°F"_s, u"-22°F to -13°F"_s,
                       u"-13°F to -4°F"_s, u"-4°F to 5°F"_s,    u"5°F to 14°F"_s,    u"14°F to 23°F"_s,
                       u"23°F to 32°F"_s,  u"32°F to 41°F"_s,   u"41°F to 50°F"_s,   u"50°F to 59°F"_s,
                       u"59°F to 68°F"_s,  u"68°F to 77°F"_s,   u"77°F to 86°F"_s,   u"86°F to 95°F"_s,
                       u"95°F to 104°F"_s, u"104°F to 113°F"_s, u"> 113°F"_s}
        << temperatureHexes;
}

// The list of sections is kept in a local variable because the section found is a reference into
// it. The first temperature label is "< -40°C" or "< -40°F", which puts the degree sign at index 5
// in both systems.
void TestLegend::sectionContent()
{
    QFETCH(Units, units);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, hexes);

    const auto sections = Legend::sections(units);
    const LegendSection& section = sectionTitled(sections, title);
    // Checked first, so a section that was not found shows up as a wrong title rather than as a
    // confusing list difference.
    QCOMPARE(section.title, title);
    QCOMPARE(labelsOf(section), labels);
    QCOMPARE(hexesOf(section), hexes);
    // The degree sign is U+00B0 itself, not a look-alike.
    if (title == u"Temperature"_s)
        QCOMPARE(section.swatches.first().label.at(5), QChar(0x00B0));
}

void TestLegend::unitsChangeOnlyWindAndTemperatureLabels()
{
    const auto imperial = Legend::sections(Units::imperial);
    const auto metric = Legend::sections(Units::metric);
    QCOMPARE(imperial.size(), metric.size());
    for (qsizetype i = 0; i < imperial.size(); ++i) {
        const auto& a = imperial[i];
        const auto& b = metric[i];
        QCOMPARE(a.title, b.title);
        // Equal colour lists also mean equally many swatches, which keeps the index into b valid
        // in the label loop below.
        QCOMPARE(hexesOf(a), hexesOf(b));
        const bool dependsOnUnits = a.title == u"Wind"_s || a.title == u"Temperature"_s;
        if (!dependsOnUnits) {
            // Compares the whole section, so a difference in any part that equality covers is
            // caught, not just in the labels.
            QCOMPARE(a, b);
            continue;
        }
        // Every label of the two unit-dependent rows differs between the systems.
        for (qsizetype j = 0; j < a.swatches.size(); ++j)
            QVERIFY2(a.swatches[j].label != b.swatches[j].label, qPrintable(a.swatches[j].label));
    }
}

void TestLegend::idsAreDistinctWithinEachSection()
{
    // Collects, for each colour, the titles of the sections that use it, to show that a colour
    // alone does not identify a swatch across the legend.
    QHash<QString, QSet<QString>> sectionsByHex;
    for (const auto& section : Legend::sections(Units::metric)) {
        QSet<QString> ids;
        for (const auto& swatch : section.swatches) {
            ids.insert(swatch.id());
            sectionsByHex[swatch.hex].insert(section.title);
        }
        // A repeated id would collapse in the set and make it smaller than the list.
        QCOMPARE(ids.size(), section.swatches.size());
    }
    // An id joins hex and label with a hyphen.
    QCOMPARE(Legend::sections(Units::metric).first().swatches.first().id(), u"FBFBFB-Overcast"_s);
    // The same colour means different things in different rows.
    QCOMPARE(sectionsByHex.value(u"003F7F"_s).size(), 4);
    // FBFBFB stands for Overcast in one row and for a temperature band in the other. The four
    // sections counted for 003F7F are cloud cover, transparency, seeing and wind, where it is the
    // last colour each time.
    QCOMPARE(sectionsByHex.value(u"FBFBFB"_s), (QSet<QString>{u"Cloud Cover"_s, u"Temperature"_s}));
}

void TestLegend::swatchColour_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<bool>("dark");

    QTest::newRow("near white") << u"FBFBFB"_s << 251 << 251 << 251 << true;
    QTest::newRow("deep blue") << u"003F7F"_s << 0 << 63 << 127 << false;
    // The quoted lumas fit the weights 0.299, 0.587 and 0.114: 0.299 × 254/255 + 0.587 × 222/255
    // is about 0.81, bright enough for dark text.
    QTest::newRow("yellow, luma 0.81") << u"FEDE00"_s << 254 << 222 << 0 << true;
    QTest::newRow("red, luma 0.37") << u"FE1E00"_s << 254 << 30 << 0 << false;
    QTest::newRow("lower case") << u"fede00"_s << 254 << 222 << 0 << true;
    QTest::newRow("leading plus") << u"+FEDE00"_s << 254 << 222 << 0 << true;
    // Thirteen digits are accepted because the value counts, not the length of the text.
    QTest::newRow("leading zeros that still fit") << u"0000000FEDE00"_s << 254 << 222 << 0 << true;
    // Only the low 24 bits make the colour: FF00FF00 loses its top FF and leaves 00FF00, pure
    // green.
    QTest::newRow("bits above blue-green-red ignored") << u"FF00FF00"_s << 0 << 255 << 0 << true;
    QTest::newRow("largest 32-bit value") << u"FFFFFFFF"_s << 255 << 255 << 255 << true;
    // Missing digits count as leading zeros, so FF is 0000FF, pure blue, and too dark for dark
    // text.
    QTest::newRow("short text is a small number") << u"FF"_s << 0 << 0 << 255 << false;
    // Luma of 8C8C8C is 140/255 = 0.549, just under the threshold.
    QTest::newRow("grey just below threshold") << u"8C8C8C"_s << 140 << 140 << 140 << false;
    // 141/255 is about 0.553, so this row and the one before enclose the threshold between 0.549
    // and 0.553.
    QTest::newRow("grey just above threshold") << u"8D8D8D"_s << 141 << 141 << 141 << true;

    // From here on the text is not a valid number. It is refused as a whole, with no colour taken
    // from its readable part, and gives black with light text.
    QTest::newRow("number sign") << u"#FBFBFB"_s << 0 << 0 << 0 << false;
    QTest::newRow("empty") << QString() << 0 << 0 << 0 << false;
    QTest::newRow("plus alone") << u"+"_s << 0 << 0 << 0 << false;
    QTest::newRow("two plus signs") << u"++FBFBFB"_s << 0 << 0 << 0 << false;
    // C's strtoul in base 16 would take the minus sign, the leading blank and the 0x prefix of
    // these rows, so a parser built on it needs its own check of the characters.
    QTest::newRow("minus sign") << u"-FBFBFB"_s << 0 << 0 << 0 << false;
    QTest::newRow("letter beyond F") << u"FBFBFG"_s << 0 << 0 << 0 << false;
    QTest::newRow("leading blank") << u" FBFBFB"_s << 0 << 0 << 0 << false;
    QTest::newRow("trailing blank") << u"FBFBFB "_s << 0 << 0 << 0 << false;
    QTest::newRow("hex prefix") << u"0xFBFBFB"_s << 0 << 0 << 0 << false;
    QTest::newRow("full-width digits") << u"\uFF26\uFF26\uFF26\uFF26\uFF26\uFF26"_s << 0 << 0 << 0 << false;
    // Nine digits need 33 bits. The value must be refused, not cut down to FFFFFFFF, which is
    // itself accepted above.
    QTest::newRow("more than 32 bits") << u"1FFFFFFFF"_s << 0 << 0 << 0 << false;
}

void TestLegend::swatchColour()
{
    QFETCH(QString, hex);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(bool, dark);

    const LegendSwatch swatch{u"label"_s, hex};
    // Channels run from 0 to 1. Dividing by 255.0 rather than 255 avoids integer division, which
    // would turn every value below 255 into 0.
    const LegendSwatch::Rgb expected{red / 255.0, green / 255.0, blue / 255.0};
    QCOMPARE(swatch.rgb().red, expected.red);
    QCOMPARE(swatch.rgb().green, expected.green);
    QCOMPARE(swatch.rgb().blue, expected.blue);
    QCOMPARE(swatch.prefersDarkText(), dark);
}

void TestLegend::lowerCaseHexGivesSameColourButDifferentId()
{
    const LegendSwatch upper{u"Clear"_s, u"003F7F"_s};
    const LegendSwatch lower{u"Clear"_s, u"003f7f"_s};
    // Case disappears when the hex text is parsed, but ids and equality work on the text itself,
    // so the same colour can belong to two different swatches.
    QCOMPARE(lower.rgb(), upper.rgb());
    QVERIFY(lower.id() != upper.id());
    QVERIFY(lower != upper);
}

// The two lists come from separate calls, so equal hashes must follow from the content. QSet
// relies on this: equal swatches with different hashes would not be found.
void TestLegend::equalValuesHashEqually()
{
    const auto a = Legend::sections(Units::imperial);
    const auto b = Legend::sections(Units::imperial);
    QCOMPARE(a, b);
    for (qsizetype i = 0; i < a.size(); ++i)
        QCOMPARE(qHash(a[i]), qHash(b[i]));
    QSet<LegendSwatch> swatches(a[0].swatches.cbegin(), a[0].swatches.cend());
    // A swatch built from the same label and hex must be found, although it is not the object that
    // was inserted; the lower-case spelling must not be.
    QVERIFY(swatches.contains({u"Clear"_s, u"003F7F"_s}));
    QVERIFY(!swatches.contains({u"Clear"_s, u"003f7f"_s}));
}

QTEST_GUILESS_MAIN(TestLegend)
#include "tst_legend.moc"
