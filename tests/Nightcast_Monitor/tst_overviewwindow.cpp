/*
 * Drives OverviewWindow through its public calls, its named child widgets and synthetic input,
 * then checks what it requests, shows, copies and hands back. A test opens a window on a list of
 * site keys through open(); openLoaded() also waits for the charts, and openInFront() waits for
 * activation, which keyboard focus depends on. The inherited m_fixture supplies the shared
 * actions, counts chart requests by site and plays delays and failures. The two waiting helpers
 * record a failure but still return a window, so a test that calls one has to look at
 * currentTestFailed() before going on. Pictures are brought to one format by flat() before their
 * pixels are compared.
 */
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSites.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/commands/Command.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewPainter.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/Nightcast_Monitor/MenuKeyRows.h"
#include "tests/support/StoredCharts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorSpace>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;

namespace {

// Downloads over TLS on a loaded machine can take a while; each wait still ends as soon as it holds.
constexpr int downloadTimeout = 30000;

// True at once for a window without cells, since all_of holds on an empty range. A chart kept from
// the store or from before a reload counts too, so a test that needs a finished download has to
// look at isLoading() or fetchedAt() as well.
bool allShowCharts(const OverviewWindow& window)
{
    const QList<OverviewCell*> cells = window.cells();
    return std::all_of(cells.cbegin(), cells.cend(),
                       [](const OverviewCell* cell) { return !cell->model().image().isNull(); });
}

// A menu bar as its user reads it: each menu's title, then its items' titles, separators as "---".
QStringList readOut(const QMenuBar& bar)
{
    QStringList lines;
    // Each action on the bar must carry a menu, because its items are read through top->menu()
    // without a check. The Location menu reloads its recents first, so its lines are read after a
    // fresh load in both kinds of window.
    for (QAction* top : bar.actions()) {
        lines.append(top->text());
        if (auto* location = qobject_cast<OwlcrestUI::LocationCommands*>(top->menu()))
            location->reloadRecents();
        for (const QAction* item : top->menu()->actions())
            lines.append(u"  "_s + (item->isSeparator() ? u"---"_s : item->text()));
    }
    return lines;
}

QMenu* menuNamed(const QMainWindow& window, const QString& objectName)
{
    // The search goes down through nested children and gives null when nothing has that name, so
    // callers either check the result or rely on the name being there.
    return window.menuBar()->findChild<QMenu*>(objectName);
}

// Pixels alone, in the copy's format and colour space, so images from different sources compare.
QImage flat(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Setting the colour space only changes the tag on the image; the pixel values stay as they
    // were. A test that cares about the tag itself must look at it before calling this.
    pixels.setColorSpace(QColorSpace::SRgb);
    return pixels;
}

// The key as the window shows it, against the key drawn for the width it has on screen.
bool keyDrawnForItsWidth(QWidget* legend, Units units)
{
    // grab() draws at the widget's device pixel ratio, while the expected key is exactly
    // legend->width() pixels wide. The two can match only where one widget unit is one pixel;
    // elsewhere the size check gives false before any pixels are compared.
    const QImage shown = flat(legend->grab().toImage());
    const QImage expected = flat(LegendPainter::render(units, legend->width(), 1));
    return shown.size() == expected.size() && shown == expected;
}

// The most frequent colour in `area` of `image`.
QRgb commonest(const QImage& image, const QRect& area)
{
    // The alpha bits are forced on before counting, so pixels that differ in alpha alone fall
    // under one colour. The loops run up to and including bottom() and right(), which in a QRect
    // are the last row and column inside it.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb best = 0;
    // Starting below zero lets the first colour win whatever its count. An empty area leaves the
    // result at 0, and between equal counts the winner depends on the hash's order, so the area
    // should have one clear background.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    return best;
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(QColor a, QColor b)
{
    // Relative luminance: each sRGB channel is made linear, then weighted by how bright it looks.
    // The weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives (1 + 0.05) / (0 + 0.05) = 21, and a colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour in `area` that stands out most from `background`.
QColor farthest(const QImage& image, const QRect& area, QColor background)
{
    // The background has a contrast of 1 with itself, so an area of one flat colour returns the
    // background. Antialiased edges of text lie between the two colours and lose to the full text
    // colour, which is what makes this fit for finding it.
    QColor best = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QColor here = image.pixelColor(x, y);
                contrast(here, background) > contrast(best, background))
                best = here;
    return best;
}

// Whether the cell is drawn framed in `colour`: the middle of its left edge, inside its border.
bool framedIn(OverviewCell* cell, QColor colour)
{
    const QImage shown = flat(cell->grab().toImage());
    // One pixel in from the left and one in from the right must both match, so a chart that
    // happens to have the colour at one side does not pass for a frame. The match is exact, with
    // no tolerance for blended pixels.
    return shown.pixelColor(1, shown.height() / 2) == colour &&
           shown.pixelColor(shown.width() - 2, shown.height() / 2) == colour;
}

} // namespace

// The overview window against the local chart server: its requests, its cells, editing, the key and Copy.
class TestOverviewWindow : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private:
    // With `show` false the window comes back unshown, for tests that must set its geometry before
    // it first appears.
    std::unique_ptr<OverviewWindow> open(const QStringList& sites, bool show = true);
    // The site keys that windows made by open() have asked to open, in order. Each open() empties
    // it, and the handler writes through `this`, so those windows must not outlive the test
    // object.
    QStringList m_opened;

    // Opened on `sites` and every chart shown.
    std::unique_ptr<OverviewWindow> openLoaded(const QStringList& sites);
    // Opened, activated and waited for until it is the active window. Tests that read hasFocus()
    // or focusWidget() need this, since a widget in an inactive window does not hold the keyboard
    // focus.
    std::unique_ptr<OverviewWindow> openInFront(const QStringList& sites);

private slots:
    // Qt Test finds its tests by running the private slots, so a new test has to be declared in
    // this section to run at all.
    void sixSitesMakeSixRequests();
    void reloadAllAsksForEachSiteOnceMore();
    void aNewRefreshSettingRestartsEveryCellWithoutDownloading();
    void aSecondOverviewShowsTheHeldChartsWithoutAsking();
    void anOverviewAndAChartWindowOnOneSiteShareItsDownload();
    void anOverviewAndAChartWindowOpenedTogetherShareOneDownload();
    void storedChartsShowAtOnceWithoutTheService();
    void aFailingSiteShowsItsErrorAndBlocksNoOther();
    void theGridIsDrawnAgainForTheFirstAgeChangeWhileNotMinimised();
    void aSiteOutsideTheCatalogIsNamedByItsKey();
    void columnsFollowTheWidthAndCellsKeepProportions();
    void cellsGrownPastTheirChartDecodeTheHeldChartAgain();
    void anEmptyOverviewOffersAddSite();
    void doneInThePickerAddsTheSiteItOpenedOn();
    void choosingInThePickerAddsAndChoosingAgainSwaps();
    void doneOnASiteAlreadyShownAddsNothing();
    void ctrlArrowsMoveTheFocusedCell();
    void aCellDroppedOnAnotherTakesItsPlace();
    void removeTakesTheFocusedCell();
    void clickingACellOpensItsSite();
    void oneKeyForAllSaysWhichUnitsItShows();
    void theKeyItemHidesAndShowsTheKey();
    void copyIsTheGridWithItsKey();
    void menusAreTheChartWindowsForTheSharedItems();
    // Not a test itself: the _data suffix makes Qt Test call it first to fill the rows that
    // keysOpenTheMenus() then runs through one by one.
    void keysOpenTheMenus_data();
    void keysOpenTheMenus();
    void locationItemsStandDisabledAndRecentsManage();
    void aRestoredOverviewDrawsItsKeyForItsWidth();
    void ownSitesAreNamedAsChartWindowsNameThem();
    void theUnavailableTileReadsAndTheCopyHasTheScreensColours();
    void tabAndArrowsMoveTheFocusAndCellCommandsActOnIt();
    void theEditMenuActsOnTheFocusedCell();
    void makeDefaultTakesTheFocusedCellsSite();
    void aDragHighlightsTheCellThatWillTakeIt();
    void aboutOpensFromTheHelpMenu();
};

// The window starts with its key showing and shares the fixture's actions. Nothing is waited for
// here, so a test can look at the state between the opening and the first event.
std::unique_ptr<OverviewWindow> TestOverviewWindow::open(const QStringList& sites, bool show)
{
    m_opened.clear();
    auto window = std::make_unique<OverviewWindow>(
        OverviewWindowState{.siteKeys = sites, .showsKey = true}, &m_fixture.actions(),
        OverviewHandlers{.openSite = [this](const QString& key) { m_opened.append(key); }});
    if (show)
        window->show();
    return window;
}

std::unique_ptr<OverviewWindow> TestOverviewWindow::openLoaded(const QStringList& sites)
{
    auto window = open(sites);
    // qFail() records the failure without leaving the calling test, and a helper that returns a
    // window cannot use the macros that would return nothing. The window is handed back either
    // way.
    if (!QTest::qWaitFor([&] { return allShowCharts(*window); }, downloadTimeout))
        QTest::qFail("the overview's charts never arrived", __FILE__, __LINE__);
    return window;
}

std::unique_ptr<OverviewWindow> TestOverviewWindow::openInFront(const QStringList& sites)
{
    auto window = open(sites);
    // Activation is a request to the window system and takes effect later, hence the wait before
    // the window is returned.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        QTest::qFail("the overview did not come to the front", __FILE__, __LINE__);
    return window;
}

namespace {
// The order counts: tests compare it with siteKeys() and use the same index for a key here and for
// its cell in cells().
const QStringList sixSites{u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s,
                           u"Toronto"_s,     u"Denver"_s, u"Seattle"_s};
} // namespace

// The title and the site keys are checked before any waiting, as they do not depend on a download.
// The request counts are read after the charts are in, when one request for each key must have
// been enough.
void TestOverviewWindow::sixSitesMakeSixRequests()
{
    const auto window = open(sixSites);
    QCOMPARE(window->windowTitle(), u"Overview — Nightcast Monitor"_s);
    QCOMPARE(window->siteKeys(), sixSites);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    for (const QString& key : sixSites)
        QCOMPARE(m_fixture.chartRequests(key), 1);
}

// A reload is recognised by its fetch time: a cell is done when fetchedAt() differs from the time
// noted before the trigger. The images cannot serve for this, as the old ones stay up during the
// download.
void TestOverviewWindow::reloadAllAsksForEachSiteOnceMore()
{
    const auto window = openLoaded(sixSites);
    QVERIFY(!QTest::currentTestFailed());
    // fetchedAt() is dereferenced without a check, which holds because openLoaded() has waited
    // until the cells show downloaded charts.
    QList<QDateTime> before;
    for (const OverviewCell* cell : window->cells())
        before.append(*cell->model().fetchedAt());
    FIND_ACTION(reloadAll, window.get(), u"reloadAllAction"_s);
    QCOMPARE(reloadAll->shortcut(), QKeySequence(u"Ctrl+Shift+R"_s));
    reloadAll->trigger();
    // While the downloads run, the charts stay with a word that they are being updated.
    const OverviewPainter::CellContent updating =
        window->cells().first()->content(QDateTime::currentDateTimeUtc());
    QVERIFY(!updating.image.isNull());
    // Read straight after the trigger, with no event loop run in between, so the answers cannot
    // have arrived yet.
    QVERIFY(window->cells().first()->model().isLoading());
    QCOMPARE(updating.age, u"Updating…"_s);
    // The lambda is called within the condition, and the macro evaluates the condition anew at
    // each try, so the fetch times are compared afresh until the last cell has changed.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (qsizetype i = 0; i < sixSites.size(); ++i)
                if (window->cells().at(i)->model().fetchedAt() == before.at(i))
                    return false;
            return true;
        }(),
        downloadTimeout);
    // Two requests: one from opening the window and one from Reload All.
    for (const QString& key : sixSites)
        QCOMPARE(m_fixture.chartRequests(key), 2);
}

void TestOverviewWindow::aNewRefreshSettingRestartsEveryCellWithoutDownloading()
{
    // As it does a chart window's loop; the charts are fresh, so nothing is downloaded for it.
    const auto window = openLoaded(sixSites);
    QVERIFY(!QTest::currentTestFailed());
    // One cell is reloaded first so that its count of reloads differs from the others. The new
    // setting must then change the hours and leave that count alone: Duluth goes from 24 hours and
    // 1 to 12 hours and 1, Calgary ends at 12 and 0.
    window->cell(u"Duluth"_s)->reload();
    QCOMPARE(window->cell(u"Duluth"_s)->loadIdentity(), NightcastTest::identity(u"Duluth"_s, 24, 1));
    // Duluth keeps its old chart while it reloads, so the first half of the condition already
    // holds; it is isLoading() that makes this wait for the answer.
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window) && !window->cell(u"Duluth"_s)->model().isLoading(),
                             downloadTimeout);
    SharedSetting(SharedSettingsTable::refreshHours).setValue(12);
    for (const OverviewCell* cell : window->cells())
        QCOMPARE(cell->loadIdentity(),
                 NightcastTest::identity(cell->siteKey(), 12, cell->siteKey() == u"Duluth"_s ? 1 : 0));
    // Gives work queued by the new setting a chance to run, so that a request it might start can
    // show up in the counts.
    QCoreApplication::processEvents();
    // Duluth's second request comes from its own reload above, not from the setting.
    for (const QString& key : sixSites)
        QCOMPARE(m_fixture.chartRequests(key), key == u"Duluth"_s ? 2 : 1);
}

void TestOverviewWindow::aSecondOverviewShowsTheHeldChartsWithoutAsking()
{
    // All of them as it appears, each no wider than its cell.
    const auto window = openLoaded(sixSites);
    QVERIFY(!QTest::currentTestFailed());
    const auto second = open(sixSites);
    // No wait stands between opening and this check: the second window must have its charts from
    // the start. The first window stays open meanwhile.
    QVERIFY(allShowCharts(*second));
    // Equal fetch times show that both windows hold the same download. The image may be shrunk to
    // the cell, but naturalSize() still gives the full chart's 1242 by 292, from which the
    // proportions are worked out.
    for (const OverviewCell* cell : second->cells()) {
        QCOMPARE(cell->model().fetchedAt(), window->cell(cell->siteKey())->model().fetchedAt());
        QVERIFY(cell->model().image().width() <= cell->width());
        QCOMPARE(cell->naturalSize(), QSizeF(1242, 292));
    }
    QCoreApplication::processEvents();
    for (const QString& key : sixSites)
        QCOMPARE(m_fixture.chartRequests(key), 1);
}

// The chart window finishes its download before the overview opens, so the overview must take up a
// chart already held. The test after this one covers the case where that download is still
// running.
void TestOverviewWindow::anOverviewAndAChartWindowOnOneSiteShareItsDownload()
{
    const auto chart = m_fixture.open({.windowSiteKey = u"Minneapolis"_s});
    QTRY_VERIFY_WITH_TIMEOUT(!chart->model().image().isNull(), downloadTimeout);
    const auto window = open({u"Minneapolis"_s, u"Duluth"_s});
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);
    QCOMPARE(m_fixture.chartRequests(u"Duluth"_s), 1);
    QCOMPARE(window->cell(u"Minneapolis"_s)->model().fetchedAt(), chart->model().fetchedAt());
}

void TestOverviewWindow::anOverviewAndAChartWindowOpenedTogetherShareOneDownload()
{
    // As at a start that restores both: the overview asks while the chart window's download runs.
    m_fixture.delayCharts(u"Calgary"_s, 300);
    const auto chart = m_fixture.open({.windowSiteKey = u"Calgary"_s});
    const auto window = open({u"Calgary"_s});
    OverviewCell* cell = window->cell(u"Calgary"_s);
    // The delay keeps the answer away long enough for both to be loading here. If the chart window
    // had finished already, the single request would not show that a running download is shared.
    QVERIFY(chart->model().isLoading() && cell->model().isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!chart->model().image().isNull() && allShowCharts(*window), downloadTimeout);
    QCOMPARE(cell->model().fetchedAt(), chart->model().fetchedAt());
    QCOMPARE(m_fixture.chartRequests(u"Calgary"_s), 1);
}

// Goes through a chart's states after a restart without the service: stored and updating, then
// stored with an error. The first window only serves to fill the store.
void TestOverviewWindow::storedChartsShowAtOnceWithoutTheService()
{
    const QStringList sites{u"Minneapolis"_s, u"Duluth"_s};
    auto window = open(sites);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    // The window goes before the cache is cleared, so no cell of the earlier run is left while the
    // new start is set up.
    window.reset();

    // A new start after the next half-hour began: nothing in memory, the service away.
    chartCache().clear();
    // The read is tried again until it succeeds, since a chart on screen need not have reached the
    // store yet. It is then put into the slot before the current one, which is what makes it count
    // as stored 30 minutes ago further down.
    for (const auto& site : sites) {
        QTRY_VERIFY(NightcastKit::ChartStore().read(site));
        QVERIFY(NightcastTest::storeInTheSlotBefore(site));
    }
    // The failure comes 300 ms late, so the checks right after opening see the downloads still
    // running.
    const QJsonObject away{{u"status"_s, 503}, {u"delayMs"_s, 300}};
    m_fixture.setFaults({{u"Minneapolis"_s, away}, {u"Duluth"_s, away}});
    // The counter runs on from earlier decodes, so the count is taken as a difference: two sites
    // must add exactly 2.
    const int decodes = NightcastKit::Testing::chartDecodes();
    window = open(sites);
    // At once, the stored charts, while their downloads run; each decoded once, by the store's check.
    QVERIFY(allShowCharts(*window));
    QCOMPARE(NightcastKit::Testing::chartDecodes() - decodes, int(sites.size()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // While the download runs, the age line tells of the update and not of the stored chart's age,
    // although the chart on screen is the stored one.
    for (const OverviewCell* cell : window->cells()) {
        QVERIFY(cell->model().showsStoredChart());
        QCOMPARE(cell->content(now).age, u"Updating…"_s);
    }
    // Cells grown past their width read the stored chart again, still as a stored chart.
    window->resize(500, 900);
    window->resize(2100, 900);
    // Checked right after the resize, with no events run. An image as wide as its cell, here more
    // than 500 pixels, cannot be the copy that was held for the narrower layout.
    for (const OverviewCell* cell : window->cells()) {
        QVERIFY(cell->width() > 500);
        QCOMPARE(cell->model().image().width(), cell->width());
        QVERIFY(cell->model().showsStoredChart());
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(window->cells().cbegin(), window->cells().cend(),
                    [](const OverviewCell* cell) { return cell->model().errorMessage().has_value(); }),
        downloadTimeout);
    // After the failure the stored chart stays up, its age line takes the place of the updating
    // text, and the error carries the status code the service gave.
    for (const OverviewCell* cell : window->cells()) {
        const OverviewPainter::CellContent shown = cell->content(QDateTime::currentDateTimeUtc());
        QVERIFY(!shown.image.isNull());
        QCOMPARE(shown.age, u"Stored chart, 30 minutes ago"_s);
        QVERIFY2(shown.error.contains(u"503"_s), qPrintable(shown.error));
    }
    // Still empty after the clear above: showing a stored chart, at either size, did not put it
    // among the charts held in memory.
    QVERIFY(chartCache().isEmpty());
}

void TestOverviewWindow::aFailingSiteShowsItsErrorAndBlocksNoOther()
{
    // The failing site answers late as well, so the others are on screen while it still waits.
    m_fixture.setFaults({{u"Duluth"_s, QJsonObject{{u"status"_s, 500}, {u"delayMs"_s, 4000}}}});
    // The failing site stands between the two others, so a load that went through the cells one
    // after another would be held up by it before reaching Calgary.
    const auto window = open({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s});
    OverviewCell* failing = window->cell(u"Duluth"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!window->cell(u"Minneapolis"_s)->model().image().isNull() &&
                                 !window->cell(u"Calgary"_s)->model().image().isNull(),
                             downloadTimeout);
    // This depends on the other two charts arriving within the 4 seconds that Duluth's answer is
    // held back.
    QVERIFY(failing->model().isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(failing->model().errorMessage().has_value(), downloadTimeout);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    const OverviewPainter::CellContent shown = failing->content(now);
    // Nothing was held or stored for this site, so there is an error and no picture, unlike a
    // failed refresh, which keeps the chart it had. The site's name does not depend on the
    // download.
    QVERIFY(shown.image.isNull());
    QVERIFY2(shown.error.contains(u"500"_s), qPrintable(shown.error));
    QCOMPARE(shown.name, u"Duluth, Minnesota"_s);
    for (const QString& key : {u"Minneapolis"_s, u"Calgary"_s}) {
        const OverviewPainter::CellContent working = window->cell(key)->content(now);
        QCOMPARE(working.error, QString());
        // The first age text lasts for a minute after the fetch, so the 4 seconds spent waiting
        // for the failure do not change it.
        QCOMPARE(working.age, u"Updated just now"_s);
    }
}

void TestOverviewWindow::theGridIsDrawnAgainForTheFirstAgeChangeWhileNotMinimised()
{
    // A minute after the earlier chart, when its age line first changes.
    const auto window = openLoaded({u"Minneapolis"_s, u"Calgary"_s});
    QVERIFY(!QTest::currentTestFailed());
    // The earliest fetch decides, as its text is the first to go out of date. With charts fetched
    // at 12:00:05 and 12:00:07, the timer is due at 12:01:05.
    const QDateTime first = std::min(*window->cell(u"Minneapolis"_s)->model().fetchedAt(),
                                     *window->cell(u"Calgary"_s)->model().fetchedAt());
    QCOMPARE(window->ageTimerArmedFor(), std::optional(first.addSecs(60)));
    window->showMinimized();
    // While minimised there is no due time at all. On return the same moment is set again, worked
    // out from the fetch time and not from when the window came back.
    QVERIFY(!window->ageTimerArmedFor());
    window->showNormal();
    QCOMPARE(window->ageTimerArmedFor(), std::optional(first.addSecs(60)));
}

// The key stands in for the name both on screen and for assistive technology. Names are known
// without a download, so the test waits for no chart.
void TestOverviewWindow::aSiteOutsideTheCatalogIsNamedByItsKey()
{
    const auto window = open({u"LeftTheCatalog"_s, u"Minneapolis"_s});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QCOMPARE(window->cell(u"LeftTheCatalog"_s)->content(now).name, u"LeftTheCatalog"_s);
    QCOMPARE(window->cell(u"Minneapolis"_s)->content(now).name, u"Minneapolis, Minnesota"_s);
    QCOMPARE(window->cell(u"LeftTheCatalog"_s)->accessibleName(), u"LeftTheCatalog"_s);
}

// Takes one window through three widths and compares the cells' real geometry with what
// OverviewValues works out, so the layout and the formulas cannot drift apart unnoticed.
void TestOverviewWindow::columnsFollowTheWidthAndCellsKeepProportions()
{
    const QStringList sites{u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s, u"Toronto"_s};
    const auto window = open(sites);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    auto* grid = window->findChild<QWidget*>(u"overviewGrid"_s);
    QVERIFY(grid);
    for (const int width : {500, 900, 1300}) {
        window->resize(width, 900);
        // The formulas get the grid's own width, not the window's, since the grid is what the
        // cells share out. The fixed numbers in the check after next keep the test from merely
        // agreeing with the formula.
        const int expected = OverviewValues::columns(grid->width());
        QCOMPARE(window->columns(), expected);
        QCOMPARE(expected, width == 500 ? 1 : width == 900 ? 2 : 3);
        const QList<OverviewCell*> cells = window->cells();
        const qreal cellWidth = OverviewValues::cellWidth(grid->width(), expected);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QRect geometry = cells.at(i)->geometry();
            // Geometry is in whole pixels while the computed width may have a fraction, so a cell
            // may be off by up to one.
            QVERIFY2(
                std::abs(geometry.width() - cellWidth) <= 1,
                qPrintable(u"cell %1 x %2 in %3"_s.arg(geometry.width()).arg(cellWidth).arg(grid->width())));
            // Holds in both directions: the first row lies at the top and the rest lie below it.
            // With two columns, cells 0 and 1 have top 0, and cells 2 and 3 lie lower.
            QCOMPARE(geometry.top() > 0, i >= expected);
            // The chart's drawn height keeps the downloaded chart's proportions.
            const QSizeF natural = cells.at(i)->naturalSize();
            QCOMPARE(natural, QSizeF(1242, 292));
            const QSizeF chart = OverviewValues::chartSize(natural, geometry.width());
            // At a width of 500 the chart is 500 × 292 / 1242, about 117.6 high. Half a pixel is
            // allowed for rounding.
            QVERIFY(std::abs(chart.height() - geometry.width() * natural.height() / natural.width()) <= 0.5);
            // The cell may be taller than its content needs, but not shorter by more than a pixel.
            QVERIFY(geometry.height() >= OverviewValues::cellHeight(natural, geometry.width()) - 1);
            // Each cell holds its chart no wider than it has been shown.
            QVERIFY(cells.at(i)->model().image().width() <= 500);
        }
    }
}

void TestOverviewWindow::cellsGrownPastTheirChartDecodeTheHeldChartAgain()
{
    // Never enlarged from the copy shrunk to the narrower cell.
    const auto window = openLoaded({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s, u"Toronto"_s});
    QVERIFY(!QTest::currentTestFailed());
    // At this width the cells form a single column and hold charts of at most 500 pixels, which
    // sets up the growth that follows.
    window->resize(500, 900);
    for (const OverviewCell* cell : window->cells())
        QVERIFY(cell->model().image().width() <= 500);
    window->resize(2100, 900);
    // The sharper image must be there as soon as resize() returns, as no events are run before
    // these checks. naturalSize() stays the same through both steps.
    for (const OverviewCell* cell : window->cells()) {
        QVERIFY(cell->width() > 500);
        QCOMPARE(cell->model().image().width(), cell->width());
        QCOMPARE(cell->naturalSize(), QSizeF(1242, 292));
    }
}

void TestOverviewWindow::anEmptyOverviewOffersAddSite()
{
    const auto window = open({});
    auto* pages = window->findChild<QStackedWidget*>();
    QVERIFY(pages);
    // The stack shows one page at a time, and the empty page is told by its object name.
    QCOMPARE(pages->currentWidget()->objectName(), u"overviewEmptyPage"_s);
    auto* add = window->findChild<QPushButton*>(u"emptyAddSiteButton"_s);
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->text(), u"Add Site…"_s);
    // Nothing to copy or key to show yet.
    FIND_ACTION(copy, window.get(), u"copyOverviewAction"_s);
    // The action still exists and can be found; it is only disabled until the overview has a site.
    QVERIFY(!copy->isEnabled());
    QVERIFY(!window->findChild<QWidget*>(u"overviewLegend"_s)->isVisible());
    QVERIFY(!window->findChild<QLabel*>(u"overviewEmptyLabel"_s)->text().isEmpty());
}

void TestOverviewWindow::doneInThePickerAddsTheSiteItOpenedOn()
{
    // The default site, in an empty overview; opening adds nothing.
    const auto window = open({});
    auto* pages = window->findChild<QStackedWidget*>();
    auto* add = window->findChild<QPushButton*>(u"emptyAddSiteButton"_s);
    QVERIFY(pages && add);
    FIND_ACTION(copy, window.get(), u"copyOverviewAction"_s);
    QTest::mouseClick(add, Qt::LeftButton);
    // The sheet does not block: the click returns with the picker open, so the test can look into
    // it and close it itself.
    QVERIFY(window->sitePicker());
    auto* country = window->sitePicker()->findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QVERIFY(country);
    QCOMPARE(country->currentText(), u"United States"_s);
    // The picker already stands on a site, yet the overview stays empty until the sheet is
    // accepted.
    QCOMPARE(window->siteKeys(), QStringList());
    window->sitePicker()->accept();
    // Accepting may not clear sitePicker() at once, so its end is waited for before the result is
    // read.
    QTRY_VERIFY(!window->sitePicker());
    QCOMPARE(window->siteKeys(), QStringList{u"Minneapolis"_s});
    // The page with the grid has no object name, so an empty name means that the empty page has
    // gone.
    QCOMPARE(pages->currentWidget()->objectName(), QString());
    QVERIFY(copy->isEnabled());
}

void TestOverviewWindow::choosingInThePickerAddsAndChoosingAgainSwaps()
{
    // The sheet opens on the last site; a second choice replaces the site the first one added.
    const auto window = open({u"Minneapolis"_s});
    FIND_ACTION(addSite, window.get(), u"addSiteAction"_s);
    addSite->trigger();
    QVERIFY(window->sitePicker());
    auto* country = window->sitePicker()->findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    auto* site = window->sitePicker()->findChild<QComboBox*>(u"sitePickerSiteCombo"_s);
    QCOMPARE(site->currentData().toString(), u"Minneapolis"_s);
    // Setting the index acts like a user's choice. The country alone is enough: the picker settles
    // on Calgary, and the overview takes it at once, before Done.
    country->setCurrentIndex(country->findText(u"Canada"_s));
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Calgary"_s}));
    // The sheet remembers which site it added, so this choice puts Edmonton where Calgary was and
    // does not make a third cell. Minneapolis, there before the sheet opened, stays untouched.
    site->setCurrentIndex(site->findData(u"Edmonton"_s));
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Edmonton"_s}));
    window->sitePicker()->accept();
    QTRY_VERIFY(!window->sitePicker());
    // Done after a choice closes the sheet and adds nothing more, as the chosen site is already in
    // the overview.
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Edmonton"_s}));
}

// The counterpart of Done in an empty overview. Here the picker opens on the last site shown,
// Edmonton, so accepting it unchanged must not make a second cell for the same key.
void TestOverviewWindow::doneOnASiteAlreadyShownAddsNothing()
{
    const auto window = open({u"Minneapolis"_s, u"Edmonton"_s});
    FIND_ACTION(addSite, window.get(), u"addSiteAction"_s);
    addSite->trigger();
    QCOMPARE(window->sitePicker()->findChild<QComboBox*>(u"sitePickerSiteCombo"_s)->currentData().toString(),
             u"Edmonton"_s);
    window->sitePicker()->accept();
    QTRY_VERIFY(!window->sitePicker());
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Edmonton"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
}

void TestOverviewWindow::ctrlArrowsMoveTheFocusedCell()
{
    // Which keeps the focus.
    const auto window = openInFront({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s});
    QVERIFY(!QTest::currentTestFailed());
    // Counts the real changes of order, so a key press that moves nothing can be told from one
    // that does.
    QSignalSpy changes(window.get(), &OverviewWindow::siteKeysChanged);
    OverviewCell* minneapolis = window->cell(u"Minneapolis"_s);
    minneapolis->setFocus();
    QTest::keyClick(minneapolis, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Minneapolis"_s, u"Calgary"_s}));
    // The first press moves Minneapolis from the middle to the end and the second finds no place
    // further on. Together with the press before and the Up after, four presses give three
    // changes.
    QTest::keyClick(minneapolis, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(minneapolis, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Calgary"_s, u"Minneapolis"_s}));
    QVERIFY(minneapolis->hasFocus());
    QTest::keyClick(minneapolis, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Minneapolis"_s, u"Calgary"_s}));
    // Ctrl+Down on the last cell moved nothing.
    QCOMPARE(changes.count(), 3);
    // The cells stand in that order on screen.
    QVERIFY(window->cell(u"Duluth"_s)->x() < minneapolis->x());
}

void TestOverviewWindow::aCellDroppedOnAnotherTakesItsPlace()
{
    const auto window = open({u"Duluth"_s, u"Minneapolis"_s, u"Calgary"_s});
    // The events keep only a pointer to this data, so it has to live until the last of them has
    // been sent.
    QMimeData data;
    // The payload is the site key as plain bytes, under the cells' own type.
    data.setData(OverviewCell::mimeType(), "Calgary");
    OverviewCell* duluth = window->cell(u"Duluth"_s);
    // The events are built by hand and sent straight to the cell, so no mouse has to be moved and
    // no drag loop runs.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(duluth, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(duluth, &drop);
    QVERIFY(drop.isAccepted());
    // The dropped cell is inserted and not swapped: Calgary goes from place 2 to place 0, and
    // Duluth and Minneapolis each move on by one.
    QCOMPARE(window->siteKeys(), (QStringList{u"Calgary"_s, u"Duluth"_s, u"Minneapolis"_s}));
}

void TestOverviewWindow::removeTakesTheFocusedCell()
{
    // From the cell's context menu; the focus moves to the cell that takes its place.
    const auto window = openInFront({u"Calgary"_s, u"Duluth"_s, u"Minneapolis"_s});
    QVERIFY(!QTest::currentTestFailed());
    OverviewCell* duluth = window->cell(u"Duluth"_s);
    // With this policy Qt builds the context menu from the widget's own actions, so finding the
    // action among them shows that the menu offers it without opening the menu.
    QCOMPARE(duluth->contextMenuPolicy(), Qt::ActionsContextMenu);
    FIND_ACTION(remove, window.get(), u"removeSiteAction"_s);
    QVERIFY(duluth->actions().contains(remove));
    // The action carries no site of its own; it acts on the cell with the focus, so the focus has
    // to be set before it is triggered.
    duluth->setFocus();
    remove->trigger();
    QCOMPARE(window->siteKeys(), (QStringList{u"Calgary"_s, u"Minneapolis"_s}));
    // Minneapolis moves up to place 1, where Duluth stood, and takes the focus with that place.
    QVERIFY(window->cell(u"Minneapolis"_s)->hasFocus());
}

void TestOverviewWindow::clickingACellOpensItsSite()
{
    const auto window = open({u"Minneapolis"_s, u"Calgary"_s});
    // The click is sent straight to the cell, so the window need not be active for it. The Return
    // key below does need that, as it goes by the focus.
    QTest::mouseClick(window->cell(u"Calgary"_s), Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{u"Calgary"_s});
    // So does Return on the focused cell.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->cell(u"Minneapolis"_s)->setFocus();
    QTest::keyClick(window->cell(u"Minneapolis"_s), Qt::Key_Return);
    QCOMPARE(m_opened, (QStringList{u"Calgary"_s, u"Minneapolis"_s}));
}

void TestOverviewWindow::oneKeyForAllSaysWhichUnitsItShows()
{
    const auto window = open({u"Calgary"_s, u"Minneapolis"_s});
    auto* title = window->findChild<QLabel*>(u"keyTitleLabel"_s);
    auto* legend = window->findChild<QWidget*>(u"overviewLegend"_s);
    QVERIFY(title && legend);
    // The first site decides the units, which is why Calgary comes first here. Minneapolis uses
    // the other system, and that makes the set mixed and brings up the title.
    QCOMPARE(window->keyUnits(), (OverviewValues::KeyUnits{.units = Units::metric, .mixed = true}));
    QVERIFY(legend->isVisible());
    QCOMPARE(title->text(), u"Key in metric units, as for Calgary, Alberta"_s);
    QVERIFY(title->isVisible());

    // A units preference is one system for all: nothing to say.
    SharedSetting(SharedSettingsTable::unitsPreference).setValue(UnitsPreference::imperial);
    QCOMPARE(window->keyUnits().units, Units::imperial);
    // With one system for both sites, a line that says whose units the key follows would tell
    // nothing.
    QVERIFY(!title->isVisible());
}

void TestOverviewWindow::theKeyItemHidesAndShowsTheKey()
{
    const auto window = open({u"Calgary"_s, u"Minneapolis"_s});
    auto* legend = window->findChild<QWidget*>(u"overviewLegend"_s);
    QVERIFY(legend && legend->isVisible());
    FIND_ACTION(toggleKey, window.get(), u"toggleKeyAction"_s);
    QCOMPARE(toggleKey->shortcut(), QKeySequence(u"Ctrl+L"_s));
    // The text names what the next trigger will do, so it reads Hide while the key is showing and
    // Show afterwards.
    QCOMPARE(toggleKey->text(), u"Hide Chart &Key"_s);
    QSignalSpy shows(window.get(), &OverviewWindow::showsKeyChanged);
    toggleKey->trigger();
    QVERIFY(!window->showsKey());
    QVERIFY(!legend->isVisible());
    QCOMPARE(toggleKey->text(), u"Show Chart &Key"_s);
    QCOMPARE(shows.count(), 1);
}

// Rebuilds the expected picture from OverviewValues and the two painters and compares it with the
// clipboard, part by part. The window's size is set first, as the copy takes its width from the
// grid.
void TestOverviewWindow::copyIsTheGridWithItsKey()
{
    const auto window = open({u"Calgary"_s, u"Minneapolis"_s, u"Duluth"_s});
    window->resize(1200, 900);
    QTRY_VERIFY_WITH_TIMEOUT(allShowCharts(*window), downloadTimeout);
    const auto* grid = window->findChild<QWidget*>(u"overviewGrid"_s);
    const int width = grid->width();

    FIND_ACTION(copy, window.get(), u"copyOverviewAction"_s);
    // Emptied first, so an image left on the clipboard by something else cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    // Read from the window's own image, before flat() sets the tag on the clipboard's copy and
    // would hide a difference.
    QCOMPARE(window->overviewImage()->colorSpace(), QColorSpace(QColorSpace::SRgb));
    const QImage image = flat(QGuiApplication::clipboard()->image());
    QVERIFY(!image.isNull());

    QList<QSizeF> naturals;
    for (const OverviewCell* cell : window->cells())
        naturals.append(cell->naturalSize());
    // The layout's height may have a fraction; rounding up gives the last row of cells its full
    // space before the key begins.
    const int gridHeight = int(std::ceil(OverviewValues::gridHeight(naturals, width)));
    QCOMPARE(image.size(), QSize(width, gridHeight + int(LegendLayout::height)));

    // Each chart where its cell is, scaled as the cell scales it.
    const QList<QRectF> rects = OverviewValues::cellRects(naturals, width);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const OverviewCell* cell = window->cells().at(i);
        const QSize size = OverviewValues::chartSize(cell->naturalSize(), rects.at(i).width()).toSize();
        // The chart starts below the cell's name line, so its place is the cell's corner moved
        // down by nameHeight.
        const QPoint at = rects.at(i).topLeft().toPoint() + QPoint(0, int(OverviewValues::nameHeight));
        QCOMPARE(image.copy(QRect(at, size)),
                 flat(OverviewPainter::scaledChart(cell->model().image(), size)));
    }
    // The key across the whole width under the grid, in the first site's units.
    const QImage key = image.copy(0, gridHeight, width, int(LegendLayout::height));
    QCOMPARE(key, flat(LegendPainter::render(Units::metric, width, 1)));
    // Shows that the two systems give different pictures, without which the match just above would
    // prove nothing about the units.
    QVERIFY(key != flat(LegendPainter::render(Units::imperial, width, 1)));
}

void TestOverviewWindow::menusAreTheChartWindowsForTheSharedItems()
{
    // Built by the same builders: the same titles in the same order, the application's items (the very
    // actions) in the same places, the same Location items and the same Help menu.
    const auto chart = m_fixture.open();
    const auto window = open({u"Minneapolis"_s});
    const QStringList chartMenus = readOut(*chart->menuBar());
    const QStringList overviewMenus = readOut(*window->menuBar());
    QStringList titles;
    for (const QAction* top : window->menuBar()->actions())
        titles.append(top->text());
    QStringList chartTitles;
    for (const QAction* top : chart->menuBar()->actions())
        chartTitles.append(top->text());
    QCOMPARE(titles, chartTitles);

    // Each menu's own separators aside.
    const auto items = [](const QMainWindow& of, const QString& menu) {
        // The result holds pointers, so comparing two such lists asks for the very same action
        // objects in the same order, not merely for equal texts.
        QList<QAction*> found = menuNamed(of, menu)->actions();
        found.removeIf([](const QAction* item) { return item->isSeparator(); });
        return found;
    };
    // The chart window's File menu adds its own Save Chart As… to the application's items.
    QList<QAction*> chartFile = items(*chart, u"fileMenu"_s);
    // removeIf() returns how many it took out. Exactly one must go, or the comparison after it
    // would not set the two menus side by side fairly.
    QCOMPARE(
        chartFile.removeIf([](const QAction* item) { return item->objectName() == u"saveChartAction"_s; }),
        1);
    QCOMPARE(items(*window, u"fileMenu"_s), chartFile);
    QCOMPARE(items(*window, u"editMenu"_s).last(), items(*chart, u"editMenu"_s).last());
    QCOMPARE(items(*window, u"editMenu"_s).last(), m_fixture.actions().settings());
    QVERIFY(items(*window, u"viewMenu"_s).contains(m_fixture.actions().nightVision()));
    QVERIFY(items(*chart, u"viewMenu"_s).contains(m_fixture.actions().nightVision()));
    // Location and Help read the same, item for item (the chart window's recents rows aside).
    const auto section = [](const QStringList& lines, const QString& title) {
        // A section is a title and the indented lines after it, up to the next title. With the
        // title at 10 and items at 11 to 14, `end` stops at 15 and five lines are taken.
        const qsizetype start = lines.indexOf(title);
        qsizetype end = start + 1;
        while (end < lines.size() && lines.at(end).startsWith(u"  "_s))
            ++end;
        return lines.mid(start, end - start);
    };
    // Checked before the last two titles are picked by position; a further menu on the bar would
    // shift them.
    QVERIFY(chartTitles.size() == 5);
    for (const QString& title : {chartTitles.at(3), chartTitles.at(4)})
        QCOMPARE(section(overviewMenus, title), section(chartMenus, title));
    // The first three items belong to the window's own location commands. From the fourth on, the
    // own-site actions must be the application's, shared by both windows.
    QCOMPARE(items(*window, u"locationMenu"_s).mid(3), m_fixture.actions().ownSites());
    QCOMPARE(items(*chart, u"locationMenu"_s).mid(3), m_fixture.actions().ownSites());
}

void TestOverviewWindow::keysOpenTheMenus_data()
{
    // The rows come from a shared header, so changing them there changes what this window is
    // tested with.
    NightcastTest::addMenuKeyRows();
}

void TestOverviewWindow::keysOpenTheMenus()
{
    // These names and types must match the columns that the shared rows define, as Qt Test looks
    // them up by name when a test runs.
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, menu);

    const auto window = openInFront({u"Minneapolis"_s});
    QVERIFY(!QTest::currentTestFailed());
    QMenu* opened = menuNamed(*window, menu);
    QVERIFY(opened);
    QVERIFY(!opened->isVisible());
    // The key goes to the window and not to the menu bar, as it would with the focus somewhere in
    // the grid.
    QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(window->menuBar()->activeAction(), opened->menuAction());
    // Closed again, so that no open popup is left when the window goes and the next row starts.
    opened->hide();
}

void TestOverviewWindow::locationItemsStandDisabledAndRecentsManage()
{
    // They would change a chart window's site; an overview has none. The own-site items work as anywhere.
    const auto window = open({u"Minneapolis"_s});
    auto* location = window->findChild<OwlcrestUI::LocationCommands*>();
    QVERIFY(location);
    // Disabled but still present, so the Location menu keeps the same items in the same places as
    // in a chart window.
    QVERIFY(!location->useAction()->isEnabled());
    QVERIFY(!location->editAction()->isEnabled());
    QVERIFY(location->actions().contains(m_fixture.actions().manageOwnSites()));
    location->reloadRecents();
    QAction* manage = location->recentsMenu()->findChild<QAction*>(u"recentsManageAction"_s);
    QVERIFY(manage);
    manage->trigger();
    // The fixture records what the application was asked to open, so the request can be checked
    // without a real recents window.
    QCOMPARE(m_fixture.openedWindows(), QList<WindowId>{WindowId::recents});
}

void TestOverviewWindow::aboutOpensFromTheHelpMenu()
{
    const auto window = open({u"Minneapolis"_s});
    QMenu* help = menuNamed(*window, u"helpMenu"_s);
    QVERIFY(help);
    QAction* about = help->actions().last();
    // About is taken by its place at the end of the menu; the name makes sure the right item is
    // triggered if the order changes.
    QCOMPARE(about->objectName(), u"aboutAction"_s);
    about->trigger();
    QCOMPARE(m_fixture.openedWindows(), QList<WindowId>{WindowId::about});
}

void TestOverviewWindow::aRestoredOverviewDrawsItsKeyForItsWidth()
{
    // As the application restores one: its place and size set before it first shows.
    QByteArray geometry;
    {
        // This window lends its geometry and nothing else. The inner scope closes it before the
        // restored one is made.
        auto earlier = open({u"Minneapolis"_s});
        earlier->resize(1400, 900);
        geometry = earlier->saveGeometry();
    }
    const auto restored = open({u"Minneapolis"_s}, false);
    QVERIFY(restored->restoreGeometry(geometry));
    restored->show();
    QVERIFY(QTest::qWaitForWindowExposed(restored.get()));
    auto* legend = restored->findChild<QWidget*>(u"overviewLegend"_s);
    // The size must really have come back: a legend over 1000 wide fits the saved width of 1400,
    // and the drawing is then checked against that width.
    QVERIFY(legend && legend->isVisible() && legend->width() > 1000);
    QVERIFY(keyDrawnForItsWidth(legend, Units::imperial));

    // A key restored hidden, shown after the window took its size.
    auto hidden = std::make_unique<OverviewWindow>(
        OverviewWindowState{.siteKeys = {u"Minneapolis"_s}, .showsKey = false}, &m_fixture.actions());
    QVERIFY(hidden->restoreGeometry(geometry));
    hidden->show();
    QVERIFY(QTest::qWaitForWindowExposed(hidden.get()));
    legend = hidden->findChild<QWidget*>(u"overviewLegend"_s);
    // A key that starts hidden gets no drawing on screen while the window takes its size, so the
    // one made on first showing must already fit.
    QVERIFY(!legend->isVisible());
    FIND_ACTION(toggleKey, hidden.get(), u"toggleKeyAction"_s);
    toggleKey->trigger();
    QVERIFY(legend->isVisible());
    QVERIFY(keyDrawnForItsWidth(legend, Units::imperial));
}

void TestOverviewWindow::ownSitesAreNamedAsChartWindowsNameThem()
{
    const OwnSite own{.key = u"DSM1"_s,
                      .name = u"Dark Sky Meadow"_s,
                      .region = u"Northwoods"_s,
                      .lat = 46.5,
                      .lon = -92.1,
                      .units = Units::metric};
    // Stored before either window is made, so both find the site when they look up its name and
    // units. The later rename goes through SharedSetting, with the windows already open.
    AppGroup::defaults()->setValue(SettingsKeys::ownSites, QString::fromUtf8(OwnSites::encode({own})));
    const auto chart = m_fixture.make({.windowSiteKey = u"DSM1"_s});
    const auto window = open({u"DSM1"_s, u"Minneapolis"_s});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    OverviewCell* cell = window->cell(u"DSM1"_s);
    // The chart window's title is the site's name followed by the application's.
    QCOMPARE(chart->windowTitle(), u"Dark Sky Meadow, Northwoods \u2014 Nightcast Monitor"_s);
    QCOMPARE(cell->content(now).name, u"Dark Sky Meadow, Northwoods"_s);
    QCOMPARE(cell->accessibleName(), u"Dark Sky Meadow, Northwoods"_s);
    // Its own units, as a chart window on it has them: the key says whose they are.
    QCOMPARE(window->keyUnits(), (OverviewValues::KeyUnits{.units = Units::metric, .mixed = true}));
    QCOMPARE(window->findChild<QLabel*>(u"keyTitleLabel"_s)->text(),
             u"Key in metric units, as for Dark Sky Meadow, Northwoods"_s);

    // Renamed elsewhere: the cell follows.
    OwnSite renamed = own;
    // The key stays DSM1 while the name changes, so the same cell is still found by it and has to
    // pick up the new name without being made again.
    renamed.name = u"Dark Sky Ridge"_s;
    SharedSetting(SharedSettingsTable::ownSites).setValue(QString::fromUtf8(OwnSites::encode({renamed})));
    QCOMPARE(cell->content(now).name, u"Dark Sky Ridge, Northwoods"_s);
    QCOMPARE(cell->accessibleName(), u"Dark Sky Ridge, Northwoods"_s);
}

void TestOverviewWindow::theUnavailableTileReadsAndTheCopyHasTheScreensColours()
{
    // In the light look, on screen and in the copy alike.
    m_fixture.setFaults({{u"Duluth"_s, QJsonObject{{u"status"_s, 500}}}});
    const auto window = open({u"Duluth"_s});
    // Set explicitly, so the colours measured below do not depend on the desktop's own look.
    window->setPalette(OwlcrestUI::Appearance::palette(OwlcrestUI::AppearanceSetting::light).value());
    OverviewCell* cell = window->cell(u"Duluth"_s);
    QTRY_VERIFY_WITH_TIMEOUT(cell->model().errorMessage().has_value() && !cell->model().isLoading(),
                             downloadTimeout);
    QVERIFY(cell->content(QDateTime::currentDateTimeUtc()).image.isNull());
    // A focused cell is drawn with a highlight frame. Taking the focus away keeps that frame out
    // of the measurements and out of the comparison with the copy.
    window->cell(u"Duluth"_s)->clearFocus();

    const QImage screen = flat(cell->grab().toImage());
    const QSizeF chart = OverviewValues::chartSize(cell->naturalSize(), cell->width());
    // The tile lies under the name line and has the chart's size. Four pixels are cut off on each
    // side so that its edges do not count.
    const QRect tile = QRectF(QPointF(0, OverviewValues::nameHeight), chart).toRect().adjusted(4, 4, -4, -4);
    const QColor tileColour = QColor::fromRgb(commonest(screen, tile));
    // qGray() runs from 0 to 255, so over 128 means the tile is in the lighter half, as fits the
    // light look.
    QVERIFY2(qGray(tileColour.rgb()) > 128, qPrintable(tileColour.name()));
    const QColor text = farthest(screen, tile, tileColour);
    // 4.5 to 1 is the contrast WCAG asks for normal text at level AA.
    QVERIFY2(contrast(text, tileColour) >= 4.5,
             qPrintable(u"%1 on %2"_s.arg(text.name(), tileColour.name())));

    // The copy is the grid as it stands on screen, pixel for pixel.
    auto* grid = window->findChild<QWidget*>(u"overviewGrid"_s);
    const QImage copied = flat(*window->overviewImage());
    const QImage gridOnScreen = flat(grid->grab().toImage());
    // The cell's geometry is in the grid's coordinates, and the grid starts at the copy's top left
    // corner, so one rectangle cuts the same part from both pictures.
    const QRect cellArea = cell->geometry();
    QCOMPARE(copied.copy(cellArea), gridOnScreen.copy(cellArea));
}

void TestOverviewWindow::tabAndArrowsMoveTheFocusAndCellCommandsActOnIt()
{
    // Three columns: Minneapolis Duluth Calgary / Toronto Denver.
    const auto window = openInFront({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s, u"Toronto"_s, u"Denver"_s});
    QVERIFY(!QTest::currentTestFailed());
    window->resize(1300, 900);
    QCOMPARE(window->columns(), 3);
    const QColor highlight = window->palette().color(QPalette::Active, QPalette::Highlight);
    // Gives null when the focus is on something other than a cell, or nowhere, so the checks also
    // catch the focus leaving the grid.
    const auto focused = [] { return qobject_cast<OverviewCell*>(QApplication::focusWidget()); };

    // In front, the first cell has the focus, and shows it; Tab moves it on to the next.
    QCOMPARE(focused(), window->cell(u"Minneapolis"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), window->cell(u"Duluth"_s));
    // Asks in both directions: the focused cell has the frame and the other four do not.
    for (OverviewCell* cell : window->cells())
        QCOMPARE(framedIn(cell, highlight), cell == focused());

    // From Minneapolis: right, down, left, up, and nothing beyond the edges.
    window->cell(u"Minneapolis"_s)->setFocus(Qt::TabFocusReason);
    // Left and Right step by one in reading order, Up and Down by the three columns. From Duluth
    // at 1, Down goes to Denver at 4; from Calgary at 2, Right runs on to Toronto at 3 in the next
    // row. A step before the first or past the last cell leaves the focus where it is.
    const QList<std::pair<Qt::Key, QString>> steps{
        {Qt::Key_Left, u"Minneapolis"_s}, {Qt::Key_Up, u"Minneapolis"_s}, {Qt::Key_Right, u"Duluth"_s},
        {Qt::Key_Down, u"Denver"_s},      {Qt::Key_Down, u"Denver"_s},    {Qt::Key_Left, u"Toronto"_s},
        {Qt::Key_Up, u"Minneapolis"_s},   {Qt::Key_Right, u"Duluth"_s},   {Qt::Key_Right, u"Calgary"_s},
        {Qt::Key_Right, u"Toronto"_s},    {Qt::Key_Down, u"Toronto"_s}};
    for (const auto& [key, site] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(focused());
        QCOMPARE(focused()->siteKey(), site);
    }
    QVERIFY(framedIn(window->cell(u"Toronto"_s), highlight));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused()->siteKey(), u"Denver"_s);

    // Delete takes the focused cell, and the focus stays in the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s, u"Toronto"_s}));
    // Denver was the last cell, so none moves up into its place; the focus goes to the one before
    // it.
    QCOMPARE(focused(), window->cell(u"Toronto"_s));
}

void TestOverviewWindow::theEditMenuActsOnTheFocusedCell()
{
    // Opened from the keyboard, the menu bar takes the focus; the item still acts on the cell that had it.
    const auto window = openInFront({u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s});
    QVERIFY(!QTest::currentTestFailed());
    window->cell(u"Duluth"_s)->setFocus(Qt::TabFocusReason);
    QMenu* edit = menuNamed(*window, u"editMenu"_s);
    FIND_ACTION(remove, window.get(), u"removeSiteAction"_s);
    FIND_ACTION(later, window.get(), u"moveLaterAction"_s);
    // The key opens the menu as a user would, which takes the focus from the cell. The action is
    // triggered while the menu is still open, when finding the target through the current focus
    // would no longer give a cell.
    QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    QVERIFY(later->isEnabled());
    later->trigger();
    edit->hide();
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Calgary"_s, u"Duluth"_s}));
    // Opened a second time without setting the focus again: Duluth must still be the target after
    // it has moved to the end and the first menu has closed.
    QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    QVERIFY(remove->isEnabled());
    remove->trigger();
    edit->hide();
    QCOMPARE(window->siteKeys(), (QStringList{u"Minneapolis"_s, u"Calgary"_s}));
}

void TestOverviewWindow::makeDefaultTakesTheFocusedCellsSite()
{
    // The one location item that fits a cell: the others change a chart window's own site.
    const auto window = openInFront({u"Minneapolis"_s, u"Calgary"_s});
    QVERIFY(!QTest::currentTestFailed());
    FIND_ACTION(makeDefault, window.get(), u"makeDefaultAction"_s);
    // Being among the cell's actions puts it in the cell's context menu; the recents menu, checked
    // below, offers the same action.
    QVERIFY(window->cell(u"Calgary"_s)->actions().contains(makeDefault));
    auto* location = window->findChild<OwlcrestUI::LocationCommands*>();
    location->reloadRecents();
    QVERIFY(location->recentsMenu()->actions().contains(makeDefault));
    // The second cell is used because the default starts as Minneapolis, so the result can only
    // come from the focused cell.
    window->cell(u"Calgary"_s)->setFocus(Qt::TabFocusReason);
    QVERIFY(makeDefault->isEnabled());
    makeDefault->trigger();
    // Read back from the shared settings themselves, where other windows would look for the
    // default site.
    QCOMPARE(sharedSiteKey(*AppGroup::defaults()), u"Calgary"_s);
}

void TestOverviewWindow::aDragHighlightsTheCellThatWillTakeIt()
{
    const auto window = open({u"Duluth"_s, u"Minneapolis"_s, u"Calgary"_s});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QColor highlight = window->palette().color(QPalette::Active, QPalette::Highlight);
    // Not the first cell, which has the focus and shows it.
    OverviewCell* target = window->cell(u"Minneapolis"_s);
    OverviewCell* calgary = window->cell(u"Calgary"_s);
    // Shows that the frame is absent to begin with, so the check after the drag enters proves that
    // the drag put it there.
    QVERIFY(!framedIn(target, highlight));
    QMimeData data;
    data.setData(OverviewCell::mimeType(), "Calgary");
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(framedIn(target, highlight));
    // Leaving it, the mark goes; over the dragged cell itself there is nothing to take.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
    QVERIFY(!framedIn(target, highlight));
    // The payload names the very cell that the drag is over. The event must be turned down, and
    // the cell gets no frame.
    QDragEnterEvent onItself(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(calgary, &onItself);
    QVERIFY(!onItself.isAccepted());
    QVERIFY(!framedIn(calgary, highlight));
    // A drop takes the mark away too.
    QCoreApplication::sendEvent(target, &enter);
    // The enter event sent again just above brings the frame back, so its absence after the drop
    // means that the drop removed it. Calgary takes Minneapolis's place in the middle.
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QCOMPARE(window->siteKeys(), (QStringList{u"Duluth"_s, u"Calgary"_s, u"Minneapolis"_s}));
    QVERIFY(!framedIn(target, highlight));
}

// Provides main() with an application object for the widgets. The class with Q_OBJECT is defined
// in this source file, so the generated moc code has to be included after it here.
QTEST_MAIN(TestOverviewWindow)
#include "tst_overviewwindow.moc"
