/*
 * Pins down the overview's arithmetic and rules without opening a window: grid geometry, the
 * starting sites, the units of the shared key, reordering, and saving and loading. Four of the
 * tests are table-driven: a data slot lists inputs with expected results, and its partner fetches
 * one row at a time and compares. The other two build their input in place, one for row heights
 * and one for a settings file that is written, reloaded and then edited. No test relies on another
 * having run first.
 */
#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "Nightcast_Monitor/overview/OverviewValues.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;

// The overview's layout and values as pure functions: what the window shows for each input.
class TestOverviewValues : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by name, the test's own plus _data, so the two have to
    // be renamed together.
    void columnsAndCellsFollowTheWidth_data();
    void columnsAndCellsFollowTheWidth();
    void rowsAreAsTallAsTheirTallestCell();
    void defaultSitesAreTheNewestRecents_data();
    void defaultSitesAreTheNewestRecents();
    void keyUnitsFollowThePreferenceOrTheFirstSite_data();
    void keyUnitsFollowThePreferenceOrTheFirstSite();
    void moved_data();
    void moved();
    void storedSetsReadBackValidated();
};

void TestOverviewValues::columnsAndCellsFollowTheWidth_data()
{
    // Column names and types have to match the QFETCH lines in the test exactly; a mismatch shows
    // up only at run time.
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QSizeF>("natural");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("cellWidth");
    QTest::addColumn<qreal>("chartHeight");

    const QSizeF chart(1242, 292);
    // A single cell shrinks with the window below 360 rather than holding that width: 200 * 292 /
    // 1242 is 47.02, rounded to 47.
    QTest::newRow("narrower than one cell") << 200.0 << chart << 1 << 200.0 << 47.0;
    QTest::newRow("one cell exactly") << 360.0 << chart << 1 << 360.0 << 85.0;
    QTest::newRow("just short of two") << 727.0 << chart << 1 << 727.0 << 171.0;
    // The second column appears once two 360 cells and the 8 between them fit: 360 + 8 + 360 =
    // 728. One pixel less leaves a single cell of 727.
    QTest::newRow("two exactly") << 728.0 << chart << 2 << 360.0 << 85.0;
    // Two columns share what the gap leaves, (1095 - 8) / 2 = 543.5, so cell widths can be
    // fractional while chart heights are whole: 543.5 * 292 / 1242 = 127.8, giving 128.
    QTest::newRow("just short of three") << 1095.0 << chart << 2 << 543.5 << 128.0;
    QTest::newRow("three exactly") << 1096.0 << chart << 3 << 360.0 << 85.0;
    // Extra width goes into the cells, not into a fourth column: (3742 - 2 * 8) / 3 = 1242, the
    // chart's natural width.
    QTest::newRow("wide stays at three") << 3742.0 << chart << 3 << 1242.0 << 292.0;
    QTest::newRow("a square chart") << 1096.0 << QSizeF(400, 400) << 3 << 360.0 << 360.0;
    // Charts are scaled up as well as down, with no limit on height: 100 wide becomes 360, so 300
    // becomes 1080.
    QTest::newRow("a tall chart enlarged") << 728.0 << QSizeF(100, 300) << 2 << 360.0 << 1080.0;
}

void TestOverviewValues::columnsAndCellsFollowTheWidth()
{
    QFETCH(qreal, width);
    QFETCH(QSizeF, natural);
    QFETCH(int, columns);
    QFETCH(qreal, cellWidth);
    QFETCH(qreal, chartHeight);

    QCOMPARE(OverviewValues::columns(width), columns);
    QCOMPARE(OverviewValues::cellWidth(width, columns), cellWidth);
    const QSizeF chart = OverviewValues::chartSize(natural, cellWidth);
    QCOMPARE(chart, QSizeF(cellWidth, chartHeight));
    // Proportions kept to within the rounding of one pixel.
    QVERIFY(std::abs(chart.height() / chart.width() - natural.height() / natural.width()) <=
            0.5 / chart.width());

    // Every cell of a full grid lies inside the width, none overlapping its neighbour.
    const QList<QRectF> rects = OverviewValues::cellRects(QList<QSizeF>(7, natural), width);
    // QCOMPARE returns from the test on failure, so the indexing below is not reached with a short
    // list.
    QCOMPARE(rects.size(), 7);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        QCOMPARE(rects.at(i).width(), cellWidth);
        // The tiny allowance absorbs floating-point error from adding up widths and gaps.
        QVERIFY(rects.at(i).right() <= width + 1e-9);
        // The first cell of a row has no left neighbour; the cell before it ends the row above.
        if (i % columns != 0)
            QVERIFY(rects.at(i).left() >= rects.at(i - 1).right() + OverviewValues::spacing - 1e-9);
    }
    // The cell at index columns is the first of the second row, so it must lie below the top. The
    // modulo keeps the index inside the seven cells, and with exactly seven columns it would wrap
    // to the first cell, whose top is 0.
    QCOMPARE(rects.at(columns % 7).top() > 0, columns < 7);
}

void TestOverviewValues::rowsAreAsTallAsTheirTallestCell()
{
    // Three columns: a short chart beside a tall one shares the tall one's row; the next row starts under it.
    const QList<QSizeF> naturals{{1242, 292}, {400, 400}, {1242, 292}, {1242, 292}};
    // 1096 gives three cells of 360, in which the square chart is 360 high and the wide ones 85.
    const QList<QRectF> rects = OverviewValues::cellRects(naturals, 1096);
    const qreal tall = OverviewValues::cellHeight({400, 400}, 360);
    QCOMPARE(tall, OverviewValues::nameHeight + 360 + 2 * OverviewValues::lineHeight);
    QCOMPARE(rects.at(0).height(), tall);
    QCOMPARE(rects.at(2).height(), tall);
    QCOMPARE(rects.at(3).topLeft(), QPointF(0, tall + OverviewValues::spacing));
    QCOMPARE(rects.at(3).height(), OverviewValues::cellHeight({1242, 292}, 360));
    // The grid ends at the bottom of its last row, with no spacing after it.
    QCOMPARE(OverviewValues::gridHeight(naturals, 1096), rects.at(3).bottom());
    QCOMPARE(OverviewValues::gridHeight({}, 1096), 0.0);
}

void TestOverviewValues::defaultSitesAreTheNewestRecents_data()
{
    QTest::addColumn<QString>("recents");
    QTest::addColumn<QStringList>("sites");

    QStringList fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen.append(u"Site%1"_s.arg(i));
    QTest::newRow("newest first, as stored") << uR"(["Duluth","Calgary","Minneapolis"])"_s
                                             << QStringList{u"Duluth"_s, u"Calgary"_s, u"Minneapolis"_s};
    // Joins the names into JSON text, ["Site0","Site1",...,"Site13"]; the first twelve, Site0 to
    // Site11, are expected back.
    QTest::newRow("at most twelve") << uR"([")"_s + fourteen.join(uR"(",")"_s) + uR"("])"_s
                                    << fourteen.mid(0, 12);
    QTest::newRow("a key the catalog lost stays")
        << uR"(["Atlantis","Duluth"])"_s << QStringList{u"Atlantis"_s, u"Duluth"_s};
    QTest::newRow("repeats and empty keys dropped")
        << uR"(["Duluth","","Duluth","Calgary"])"_s << QStringList{u"Duluth"_s, u"Calgary"_s};
    QTest::newRow("no recents") << QString() << QStringList();
    // Text that does not parse gives an empty list; it is not split at the comma.
    QTest::newRow("not JSON") << u"Duluth,Calgary"_s << QStringList();
}

void TestOverviewValues::defaultSitesAreTheNewestRecents()
{
    QFETCH(QString, recents);
    QFETCH(QStringList, sites);
    QCOMPARE(OverviewValues::defaultSites(recents), sites);
}

void TestOverviewValues::keyUnitsFollowThePreferenceOrTheFirstSite_data()
{
    QTest::addColumn<QStringList>("sites");
    QTest::addColumn<QString>("preference");
    QTest::addColumn<Units>("units");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<QString>("title");

    const QStringList american{u"Minneapolis"_s, u"Duluth"_s};
    const QStringList canadianFirst{u"Calgary"_s, u"Minneapolis"_s};
    QTest::newRow("automatic, one country")
        << american << u"automatic"_s << Units::imperial << false << QString();
    QTest::newRow("automatic, both systems, metric first")
        << canadianFirst << u"automatic"_s << Units::metric << true
        << u"Key in metric units, as for Calgary, Alberta"_s;
    QTest::newRow("automatic, both systems, imperial first")
        << QStringList{u"Duluth"_s, u"Toronto"_s} << u"automatic"_s << Units::imperial << true
        << u"Key in imperial units, as for Duluth, Minnesota"_s;
    // Calgary comes first here, yet the imperial preference decides alone, and with nothing mixed
    // the title is empty.
    QTest::newRow("a preference is never mixed")
        << canadianFirst << u"imperial"_s << Units::imperial << false << QString();
    // A site missing from the catalog counts as imperial, so Calgary beside it makes the set
    // mixed. The title falls back to the bare key.
    QTest::newRow("first site outside the catalog")
        << QStringList{u"Atlantis"_s, u"Calgary"_s} << u"automatic"_s << Units::imperial << true
        << u"Key in imperial units, as for Atlantis"_s;
    // Preferences are matched by case. The mixed flag tells the two readings apart: an accepted
    // metric preference would give the same units but false and no title.
    QTest::newRow("unknown preference counts as automatic")
        << canadianFirst << u"Metric"_s << Units::metric << true
        << u"Key in metric units, as for Calgary, Alberta"_s;
    QTest::newRow("no sites") << QStringList() << u"automatic"_s << Units::imperial << false << QString();
}

void TestOverviewValues::keyUnitsFollowThePreferenceOrTheFirstSite()
{
    QFETCH(QStringList, sites);
    QFETCH(QString, preference);
    QFETCH(Units, units);
    QFETCH(bool, mixed);
    QFETCH(QString, title);

    const OverviewValues::KeyUnits key = OverviewValues::keyUnits(sites, preference);
    // The extra parentheses keep the commas of the braced initialiser from splitting the macro's
    // arguments.
    QCOMPARE(key, (OverviewValues::KeyUnits{.units = units, .mixed = mixed}));
    QCOMPARE(OverviewValues::keyTitle(key, sites), title);
}

void TestOverviewValues::moved_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("result");

    // The target is the index in the finished list: taking a out leaves b, c, and putting it back
    // at 2 gives b, c, a.
    QTest::newRow("first to last") << 0 << 2 << QStringList{u"b"_s, u"c"_s, u"a"_s};
    QTest::newRow("last to first") << 2 << 0 << QStringList{u"c"_s, u"a"_s, u"b"_s};
    QTest::newRow("one later") << 0 << 1 << QStringList{u"b"_s, u"a"_s, u"c"_s};
    // A target outside the list leaves the order alone instead of being clamped, so moving the
    // first cell up or the last one down changes nothing.
    QTest::newRow("before the start") << 0 << -1 << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("past the end") << 2 << 3 << QStringList{u"a"_s, u"b"_s, u"c"_s};
}

void TestOverviewValues::moved()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, result);
    QCOMPARE(OverviewValues::moved({u"a"_s, u"b"_s, u"c"_s}, from, to), result);
}

void TestOverviewValues::storedSetsReadBackValidated()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An INI file in the temporary directory keeps the test away from the user's own settings.
    QSettings store(dir.filePath(u"store.ini"_s), QSettings::IniFormat);
    // The comma and quotes in the second key must survive being stored as text. The other window
    // has no sites and no geometry, and must still come back as a window.
    const QList<RestorableOverview> windows{
        {.state = {.siteKeys = {u"Duluth"_s, u"a, \"b\""_s, u"Calgary"_s}, .showsKey = false},
         .geometry = "geometry"},
        {.state = {.siteKeys = {}, .showsKey = true}, .geometry = {}},
    };
    WindowRestoration::saveOverviews(store, windows);
    // Rebuilt on the same file, as the next launch reads it.
    QCOMPARE(WindowRestoration::loadOverviews(QSettings(dir.filePath(u"store.ini"_s), QSettings::IniFormat)),
             windows);

    // A set edited by hand: a repeat and more than twelve keys; then one with a number in it, whose text
    // elements are kept, as the recents keep theirs.
    store.setValue(
        u"overviewWindows/0/siteKeys"_s,
        uR"(["Duluth","Duluth","s1","s2","s3","s4","s5","s6","s7","s8","s9","s10","s11","s12"])"_s);
    store.setValue(u"overviewWindows/1/siteKeys"_s, uR"(["Duluth",3])"_s);
    const QList<RestorableOverview> read = WindowRestoration::loadOverviews(store);
    QCOMPARE(read.size(), 2);
    // Fourteen entries hold thirteen different keys, and twelve remain: Duluth and s1 to s11.
    // Repeats therefore go before the cut; cutting first would leave only eleven.
    QCOMPARE(read.at(0).state.siteKeys.size(), OverviewValues::maximumSites);
    QCOMPARE(read.at(0).state.siteKeys.mid(0, 2), (QStringList{u"Duluth"_s, u"s1"_s}));
    QCOMPARE(read.at(1).state.siteKeys, QStringList{u"Duluth"_s});
    // Chart windows are kept apart and untouched.
    QCOMPARE(WindowRestoration::load(store), QList<RestorableWindow>());
}

QTEST_MAIN(TestOverviewValues)
#include "tst_overviewvalues.moc"
