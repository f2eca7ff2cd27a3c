/*
 * Checks how a chart window is sized, first as plain arithmetic and then on live windows. The
 * table-driven tests give the WindowSizing functions bare numbers: the next zoom step, the largest
 * and smallest content, the place on the screen. The other tests put a canvas in a main window,
 * pass chart size and key height to a WindowSizer through update(), and run the event loop until
 * the window has followed. They measure the canvas and count the rest of the window as chrome,
 * because the proportions belong to the content. No window is shared between tests.
 */
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// Finds an action by its object name among the children of the commands. An unknown name gives
// null, and the callers use the result unchecked, so renaming an action means changing the names
// here too.
QAction* item(const ZoomActions& commands, const QString& objectName)
{
    return commands.findChild<QAction*>(objectName);
}

using OptionalFactor = std::optional<double>;
using OptionalSize = std::optional<QSizeF>;
using OptionalRect = std::optional<QRect>;

// A chart window as far as sizing goes: toolbar and status line around a canvas that takes the rest.
struct ChartWindowFixture
{
    QMainWindow window;
    QWidget* canvas = new QWidget;
    WindowSizer* sizer = new WindowSizer(canvas);

    // The window is shown before it is measured: until the layout has placed the canvas, chrome()
    // would subtract a size that means nothing. The width asked for is the content's, while 300 is
    // the whole window's height and just a start for the sizer to correct.
    explicit ChartWindowFixture(int contentWidth = 600)
    {
        window.addToolBar(u"Toolbar"_s)->addAction(u"Reload"_s);
        window.statusBar()->showMessage(u"Updated 10:00"_s);
        window.setCentralWidget(canvas);
        window.move(0, 0);
        window.show();
        window.resize(contentWidth + chrome().width(), 300);
    }

    QSize chrome() const { return window.size() - canvas->size(); }
    QSize content() const { return canvas->size(); }
};

} // namespace

// QTest keeps table cells as meta types, so the optionals used as columns are declared as such.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(OptionalFactor)
Q_DECLARE_METATYPE(OptionalSize)
Q_DECLARE_METATYPE(OptionalRect)

class TestWindowSizer : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls the function ending in _data first, then runs its partner once for each row.
    void zoomSteps_data();
    void zoomSteps();
    void zoomedContentSize_data();
    void zoomedContentSize();
    void minimumSizeFollowsTheProportions_data();
    void minimumSizeFollowsTheProportions();
    void fittedGeometryKeepsTheWindowOnTheScreen_data();
    void fittedGeometryKeepsTheWindowOnTheScreen();

    void firstApplyFitsTheHeightToTheWidth();
    void keyToggleGrowsAndShrinksTheHeight();
    void aNewChartSizeKeepsTheZoomFactor();
    void zoomStepsOnAWindow();
    void zoomCommandsActOnTheActiveChartWindowOnly();
    void aWindowShownLaterIsSizedWhenItShows();
    void fullScreenIsRefused();
    void aTallerStatusLineKeepsTheProportions();
};

void TestWindowSizer::zoomSteps_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<OptionalFactor>("in");
    QTest::addColumn<OptionalFactor>("out");

    // The steps are 1/2, 2/3, 3/4 and 1. An empty optional means there is no further step in that
    // direction.
    QTest::newRow("between steps") << 0.7 << OptionalFactor(0.75) << OptionalFactor(2.0 / 3.0);
    QTest::newRow("actual size") << 1.0 << OptionalFactor() << OptionalFactor(0.75);
    QTest::newRow("larger than actual") << 1.4 << OptionalFactor() << OptionalFactor(1.0);
    QTest::newRow("half size") << 0.5 << OptionalFactor(2.0 / 3.0) << OptionalFactor();
    QTest::newRow("smaller than half") << 0.3 << OptionalFactor(0.5) << OptionalFactor();
    // A window sized to a step and rounded to whole pixels moves to the neighbour, not onto the same step.
    QTest::newRow("just under three quarters") << 0.745 << OptionalFactor(1.0) << OptionalFactor(2.0 / 3.0);
    // 0.67 is 0.003 above 2/3 and counts as being on it, so zooming out goes to 1/2. In the first
    // row 0.7 is 0.033 above 2/3, far enough to count as between steps.
    QTest::newRow("just over two thirds") << 0.67 << OptionalFactor(0.75) << OptionalFactor(0.5);
    QTest::newRow("just under one") << 0.995 << OptionalFactor() << OptionalFactor(0.75);
}

void TestWindowSizer::zoomSteps()
{
    QFETCH(double, current);
    QFETCH(OptionalFactor, in);
    QFETCH(OptionalFactor, out);
    // Optionals compare with ==, without the tolerance QCOMPARE has for bare doubles, so the steps
    // must be the very values written in the table.
    QCOMPARE(WindowSizing::zoomInStep(current), in);
    QCOMPARE(WindowSizing::zoomOutStep(current), out);
}

void TestWindowSizer::zoomedContentSize_data()
{
    // The aspect column is the content's size at factor 1, not a reduced ratio: the factor
    // multiplies it directly.
    QTest::addColumn<QSizeF>("aspect");
    QTest::addColumn<double>("factor");
    QTest::addColumn<OptionalSize>("available");
    QTest::addColumn<OptionalSize>("expected");

    const QSizeF chart(1242, 292);
    const OptionalSize big = QSizeF(2560, 1400);
    QTest::newRow("actual size fits") << chart << 1.0 << big << OptionalSize(chart);
    QTest::newRow("half size") << chart << 0.5 << big << OptionalSize(QSizeF(621, 146));
    // The height stays fractional here, 194.67; rounding to whole pixels is not part of this
    // calculation.
    QTest::newRow("two thirds") << chart << 2.0 / 3.0 << big << OptionalSize(QSizeF(828, 292 * 2.0 / 3.0));
    // 96 % of 1000 is 960, so the width decides.
    QTest::newRow("capped by the width")
        << chart << 1.0 << OptionalSize(QSizeF(1000, 1000)) << OptionalSize(chart * (960.0 / 1242));
    // 90 % of 400 is 360 for a content 504 high (chart and key).
    QTest::newRow("capped by the height") << QSizeF(1242, 504) << 1.0 << OptionalSize(QSizeF(2000, 400))
                                          << OptionalSize(QSizeF(1242, 504) * (360.0 / 504));
    QTest::newRow("no screen, no cap") << chart << 1.0 << OptionalSize() << OptionalSize(chart);
    // A default QSizeF is invalid, with -1 for both sides, and yields no size at all. The two rows
    // after it show that a valid aspect is also turned down when one side is too small.
    QTest::newRow("window not yet sized") << QSizeF() << 1.0 << big << OptionalSize();
    QTest::newRow("not a chart window, too narrow") << QSizeF(100, 292) << 1.0 << big << OptionalSize();
    QTest::newRow("not a chart window, too flat") << QSizeF(1242, 10) << 1.0 << big << OptionalSize();
}

void TestWindowSizer::zoomedContentSize()
{
    QFETCH(QSizeF, aspect);
    QFETCH(double, factor);
    QFETCH(OptionalSize, available);
    QFETCH(OptionalSize, expected);

    const OptionalSize size = WindowSizing::zoomedContentSize(aspect, factor, available);
    // A failed QCOMPARE leaves the function, so size is dereferenced below only when it holds a
    // value.
    QCOMPARE(size.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(size->width(), expected->width());
        QCOMPARE(size->height(), expected->height());
        // Whatever the cap, the proportions stay the chart's.
        QCOMPARE(size->width() / size->height(), aspect.width() / aspect.height());
    }
}

void TestWindowSizer::minimumSizeFollowsTheProportions_data()
{
    QTest::addColumn<QSizeF>("chart");
    QTest::addColumn<double>("key");
    QTest::addColumn<QSizeF>("minimum");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("chart alone") << QSizeF(1242, 292) << 0.0 << QSizeF(332, 292 * 332 / 1242.0)
                                 << QSize(332, 79);
    // The key's height is given at full size and added before scaling: 292 + 212 = 504, and 504 *
    // 332 / 1242 = 134.7, which becomes 135 pixels.
    QTest::newRow("chart and key") << QSizeF(1242, 292) << 212.0 << QSizeF(332, 504 * 332 / 1242.0)
                                   << QSize(332, 135);
    QTest::newRow("narrow chart") << QSizeF(664, 300) << 0.0 << QSizeF(332, 150) << QSize(332, 150);
}

void TestWindowSizer::minimumSizeFollowsTheProportions()
{
    QFETCH(QSizeF, chart);
    QFETCH(double, key);
    QFETCH(QSizeF, minimum);
    QFETCH(QSize, pixels);
    QCOMPARE(WindowSizing::minimumContentSize(chart, key), minimum);
    // Rounded up, never down: the content is never drawn below its minimum.
    QCOMPARE(WindowSizing::minimumContentPixels(chart, key), pixels);
    QCOMPARE(WindowSizing::contentAspectRatio(chart, key), QSizeF(chart.width(), chart.height() + key));
}

void TestWindowSizer::fittedGeometryKeepsTheWindowOnTheScreen_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("height");
    QTest::addColumn<OptionalRect>("available");
    QTest::addColumn<QRect>("expected");

    // The last row of this screen is 1039, since rows count from 0.
    const OptionalRect screen = QRect(0, 0, 1920, 1040);
    QTest::newRow("grows downwards") << QRect(100, 100, 800, 300) << 500 << screen
                                     << QRect(100, 100, 800, 500);
    QTest::newRow("shrinks upwards") << QRect(100, 100, 800, 500) << 300 << screen
                                     << QRect(100, 100, 800, 300);
    // The frame's bottom (4 below the content) lands on the last free row, 1039.
    QTest::newRow("rises off the bottom")
        << QRect(100, 700, 800, 300) << 500 << screen << QRect(100, 1039 - 4 - 499, 800, 500);
    // With no screen to stay on, the top remains at 700 although the bottom row becomes 1199.
    QTest::newRow("no screen") << QRect(100, 700, 800, 300) << 500 << OptionalRect()
                               << QRect(100, 700, 800, 500);
}

void TestWindowSizer::fittedGeometryKeepsTheWindowOnTheScreen()
{
    QFETCH(QRect, geometry);
    QFETCH(int, height);
    QFETCH(OptionalRect, available);
    QFETCH(QRect, expected);
    // The margins are left, top, right, bottom of the frame around the geometry. In the row that
    // rises, keeping the top at 700 would end at row 1199, so the top moves to 536: 536 + 499 =
    // 1035, and 4 rows of frame reach 1039.
    QCOMPARE(WindowSizing::fittedGeometry(geometry, QMargins(2, 30, 2, 4), height, available), expected);
}

void TestWindowSizer::firstApplyFitsTheHeightToTheWidth()
{
    ChartWindowFixture f(600);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.sizer->update(QSizeF(1242, 292), 0);

    // The width is kept and the height follows: 292 * 600 / 1242 = 141.06, so 141. The wait lets
    // the event loop deliver the resize.
    QTRY_COMPARE(f.content().height(), qRound(292 * 600 / 1242.0));
    QCOMPARE(f.content().width(), 600);
    QCOMPARE(f.sizer->contentAspectRatio(), QSizeF(1242, 292));
    QCOMPARE(f.sizer->appliedChartSize(), std::optional(QSizeF(1242, 292)));
    // The minimum is the content's, with the toolbar and status line around it.
    QCOMPARE(f.window.minimumSize(), QSize(332, qCeil(292 * 332 / 1242.0)) + f.chrome());
}

void TestWindowSizer::keyToggleGrowsAndShrinksTheHeight()
{
    // 621 is half of 1242, which makes the expected heights whole numbers: 146 for the chart, 252
    // with the key.
    ChartWindowFixture f(621);
    f.sizer->update(QSizeF(1242, 292), 0);
    QTRY_COMPARE(f.content().height(), 146);

    f.sizer->update(QSizeF(1242, 292), 212);
    // Seeing the animation run comes before checking the height, otherwise a sudden jump to the
    // final size would pass as well.
    QTRY_VERIFY(f.sizer->isAnimating());
    // At half size the key is half its height: 106.
    QTRY_COMPARE(f.content().height(), 146 + 106);
    // The end of the animation is awaited so that the next update starts from a window at rest.
    QTRY_VERIFY(!f.sizer->isAnimating());
    QCOMPARE(f.content().width(), 621);
    QCOMPARE(f.window.minimumSize(), QSize(332, qCeil(504 * 332 / 1242.0)) + f.chrome());

    f.sizer->update(QSizeF(1242, 292), 0);
    QTRY_COMPARE(f.content().height(), 146);
    QTRY_VERIFY(!f.sizer->isAnimating());
    QCOMPARE(f.content().width(), 621);
}

void TestWindowSizer::aNewChartSizeKeepsTheZoomFactor()
{
    ChartWindowFixture f(400);
    f.sizer->update(QSizeF(800, 200), 0);
    QTRY_VERIFY(f.sizer->appliedChartSize().has_value());
    f.sizer->setZoomFactor(0.5);
    QCOMPARE(f.content(), QSize(400, 100));

    // A chart of another pixel size arrives: the window stays at half of it.
    f.sizer->update(QSizeF(720, 240), 0);
    // Keeping the width instead of the factor would give 400 by 133. The content is compared
    // without a wait, so the resize must be done by the time the new chart size is reported as
    // applied.
    QTRY_COMPARE(f.sizer->appliedChartSize(), std::optional(QSizeF(720, 240)));
    QCOMPARE(f.content(), QSize(360, 120));
    QCOMPARE(f.sizer->contentAspectRatio(), QSizeF(720, 240));
}

void TestWindowSizer::zoomStepsOnAWindow()
{
    // Small enough for the offscreen screen, so no cap gets in the way.
    ChartWindowFixture f(532);
    f.sizer->update(QSizeF(760, 190), 0);
    QTRY_VERIFY(f.sizer->appliedChartSize().has_value());
    QCOMPARE(f.content(), QSize(532, 133)); // 0.7

    f.sizer->zoomIn();
    // Half pixels round up: 190 * 0.75 = 142.5 becomes 143. The comparisons follow the calls
    // directly, so a zoom step has to take effect before it returns.
    QCOMPARE(f.content(), QSize(570, 143)); // 0.75
    f.sizer->zoomIn();
    QCOMPARE(f.content(), QSize(760, 190)); // 1
    f.sizer->zoomIn();
    QCOMPARE(f.content(), QSize(760, 190));
    f.sizer->zoomOut();
    f.sizer->zoomOut();
    // Two steps down from 1, past 3/4. 506.67 rounds to 507, which is a factor of 0.6671, a little
    // over 2/3; the next step must still reach 1/2 and not land on 2/3 again.
    QCOMPARE(f.content(), QSize(507, 127)); // 2/3
    f.sizer->zoomOut();
    QCOMPARE(f.content(), QSize(380, 95)); // 1/2
    f.sizer->zoomOut();
    QCOMPARE(f.content(), QSize(380, 95));

    // No window is narrower than 332, whatever the factor.
    f.window.resize(QSize(100, 50) + f.chrome());
    QCOMPARE(f.content().width(), 332);
}

void TestWindowSizer::zoomCommandsActOnTheActiveChartWindowOnly()
{
    ZoomActions commands;
    ChartWindowFixture f(400);
    f.sizer->update(QSizeF(1242, 292), 0);
    QTRY_VERIFY(f.sizer->appliedChartSize().has_value());

    // The commands are given no window in this test, so the fixture has to be the active one
    // before anything is triggered.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    item(commands, u"actualSizeAction"_s)->trigger();
    // Larger than the screen: the largest size that fits 96 % of its free width and 90 % of its height.
    const QSize available = f.window.screen()->availableGeometry().size();
    const double reduction = std::min({1.0, available.width() * 0.96 / 1242, available.height() * 0.9 / 292});
    // The test needs a screen too small for the chart at actual size. With 800 by 800 free, the
    // reduction is 768 / 1242 = 0.618 and the capped content 768 by 181.
    QVERIFY(reduction < 1);
    const QSize capped(qRound(1242 * reduction), qRound(292 * reduction));
    QCOMPARE(f.content(), capped);

    item(commands, u"halfSizeAction"_s)->trigger();
    QCOMPARE(f.content(), QSize(621, 146));
    // Two thirds would not fit either.
    commands.zoomInAction()->trigger();
    QCOMPARE(f.content(), capped);
    commands.zoomOutAction()->trigger();
    QCOMPARE(f.content(), QSize(621, 146));

    // Another kind of window in front: nothing changes, and nothing breaks.
    QWidget other;
    other.resize(420, 320);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    const QSize before = other.size();
    for (QAction* action : {commands.zoomInAction(), commands.zoomOutAction(),
                            item(commands, u"actualSizeAction"_s), item(commands, u"halfSizeAction"_s)}) {
        // A disabled action ignores trigger(), so without this check the loop could pass without
        // having run a command.
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    QCOMPARE(f.content(), QSize(621, 146));
    QCOMPARE(other.size(), before);
}

void TestWindowSizer::aWindowShownLaterIsSizedWhenItShows()
{
    QMainWindow window;
    auto* canvas = new QWidget;
    window.setCentralWidget(canvas);
    auto* sizer = new WindowSizer(canvas);
    sizer->update(QSizeF(1242, 292), 212);
    // Gives queued work its chance to run, so the check below shows that sizing waits for the
    // window to show and not merely for the event loop.
    QCoreApplication::processEvents();
    QVERIFY(!sizer->appliedChartSize().has_value());

    window.resize(621, 100);
    window.show();
    // There is no toolbar or status line here, so the canvas fills the window: 621 is half the
    // chart's width, and half of 504 is 252.
    QTRY_COMPARE(canvas->height(), 252);
    QCOMPARE(canvas->width(), 621);
}

void TestWindowSizer::fullScreenIsRefused()
{
    ChartWindowFixture f(600);
    f.sizer->update(QSizeF(1242, 292), 0);
    QTRY_VERIFY(f.sizer->appliedChartSize().has_value());
    const QSize before = f.content();
    f.window.showFullScreen();
    // Checked without a wait: the full screen state must be gone once showFullScreen() has
    // returned.
    QVERIFY(!f.window.windowState().testFlag(Qt::WindowFullScreen));
    QCOMPARE(f.content(), before);
}

void TestWindowSizer::aTallerStatusLineKeepsTheProportions()
{
    ChartWindowFixture f(621);
    f.sizer->update(QSizeF(1242, 292), 0);
    QTRY_COMPARE(f.content().height(), 146);
    const QSize chrome = f.chrome();

    auto* tall = new QWidget;
    tall->setFixedHeight(60);
    f.window.statusBar()->addWidget(tall);
    // The chrome must be seen to grow first. The content already measures 621 by 146, so the last
    // comparison alone would pass before the new layout had happened.
    QTRY_VERIFY(f.chrome().height() > chrome.height());
    QTRY_COMPARE(f.content(), QSize(621, 146));
}

// Creates the QApplication that widgets need and runs the private slots. The moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestWindowSizer)
#include "tst_windowsizer.moc"
