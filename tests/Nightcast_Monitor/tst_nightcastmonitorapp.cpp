/*
 * Drives a whole NightcastMonitorApp in-process: its windows, menus, shortcuts, stored settings
 * and the record it restores windows from. A test typically seeds a store, builds the application
 * on the stack, calls start(), acts through the QActions or key presses a user would use, then
 * compares window state with what was recorded. Stores and the application palette outlive an
 * application object, so tests that restart it put the first one in a block of its own, and tests
 * that change the appearance put the settings and palette back at their end. Plain QCOMPARE marks
 * an effect that must be there as soon as the call returns; the QTRY_ forms let the event loop run
 * until layout, animation, loading or deferred deletion has caught up.
 */
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/application/RecentsView.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/AppActions.h"
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "Nightcast_Monitor/ownsites/OwnSiteForm.h"
#include "Nightcast_Monitor/ownsites/OwnSitesWindow.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/sizing/WindowGeometry.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsList.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;
using NightcastTest::ChartWindowFixture;

namespace {

// Turns a menu's actions into comparable text, with a separator written as "---", so that one list
// comparison checks titles, order and grouping together.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions)
        result.append(action->isSeparator() ? u"---"_s : plainTitle(action->text()));
    return result;
}

// Finds a top-level menu by its title as plainTitle gives it, and returns null when no entry
// matches. The cast is unchecked, so the window passed must really be a QMainWindow; callers here
// pass chart windows and overviews.
QMenu* menuTitled(QWidget* window, const QString& title)
{
    for (QAction* action : static_cast<QMainWindow*>(window)->menuBar()->actions())
        if (action->menu() && plainTitle(action->text()) == title)
            return action->menu();
    return nullptr;
}

// Reads the chart windows' record back from the store rather than from the application, so a
// comparison with it proves that the value was handed to the store.
QList<RestorableWindow> recorded()
{
    return WindowRestoration::load(*AppGroup::standardStore());
}

// Lets a test watch another object's events through a callback. Qt calls a filter before the
// watched object handles the event, so at a Paint event the callback runs just ahead of the
// painting itself.
class FunctionFilter : public QObject
{
public:
    explicit FunctionFilter(std::function<void(QObject*, QEvent*)> look)
        : m_look(std::move(look))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_look(watched, event);
        // False passes the event on, so watching does not change what the widget does; true would
        // swallow the paints being waited for.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_look;
};

// The application's store file as it stands on disk: replaced on every write, so a write shows even when
// it wrote the same bytes.
std::pair<quint64, qint64> storeFileIdentity()
{
    struct stat status;
    // A failed stat gives {0, 0}. Two failures would compare equal, so a caller has to check that
    // its first reading is not zero before it relies on the comparison.
    if (::stat(QFile::encodeName(AppGroup::applicationStore().fileName()).constData(), &status) != 0)
        return {0, 0};
    // Seconds and nanoseconds are joined into one count: 2 s and 5 ns become 2'000'000'005. The
    // inode shows a replaced file even if the clock has not moved on, and the time shows a file
    // rewritten in place.
    return {quint64(status.st_ino), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// Reduces live windows to their states in list order. With the overload below for recorded
// windows, what is open and what is stored can be held against the same expected list.
QList<ChartWindowState> states(const QList<ChartWindow*>& windows)
{
    QList<ChartWindowState> result;
    for (const ChartWindow* window : windows)
        result.append(window->state());
    return result;
}

// Drops the geometry from the recorded windows, so the comparison does not depend on where the
// platform placed them.
QList<ChartWindowState> states(const QList<RestorableWindow>& windows)
{
    QList<ChartWindowState> result;
    for (const RestorableWindow& window : windows)
        result.append(window.state);
    return result;
}

// Looks a zoom action up among the children of the ZoomActions object by object name; null when
// there is none by that name.
QAction* zoomItem(const ZoomActions& zoom, const QString& objectName)
{
    return zoom.findChild<QAction*>(objectName);
}

// Makes a window the active one and waits until the platform confirms it. Window shortcuts and the
// application's notion of the active chart window depend on this, so call it before sending
// shortcut keys. It must return void, because QVERIFY leaves the function with a plain return.
void activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Goes through the window's View menu to the Appearance submenu. Null means that the window lacks
// either of them, and the two helpers below handle that.
QMenu* appearanceMenu(QWidget* window)
{
    QMenu* view = menuTitled(window, u"View"_s);
    return view ? view->findChild<QMenu*>(u"appearanceMenu"_s) : nullptr;
}

// Picks an item by the stored value in its data, not by its title, so the lookup does not depend
// on the wording. Null when the submenu or the item is missing, so check the result before
// triggering it.
QAction* appearanceItem(QWidget* window, OwlcrestUI::AppearanceSetting setting)
{
    QMenu* menu = appearanceMenu(window);
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions())
        if (item->data().toString() == OwlcrestUI::Appearance::rawValue(setting))
            return item;
    return nullptr;
}

// The one item of the submenu that is checked, by its stored value; empty when none or several are.
QString checkedAppearance(QWidget* window)
{
    // Collects the checked items instead of stopping at the first one, so that two checked at once
    // give an empty string and fail the comparison just as none would.
    QStringList checked;
    QMenu* menu = appearanceMenu(window);
    for (QAction* item : menu ? menu->actions() : QList<QAction*>())
        if (item->isChecked())
            checked.append(item->data().toString());
    return checked.size() == 1 ? checked.first() : QString();
}

// The window colour a window shows in `setting`; the desktop's (`desktop`) for system.
QColor windowColour(OwlcrestUI::AppearanceSetting setting, const QColor& desktop)
{
    // The palette is optional: a setting without one of its own falls back to the desktop colour,
    // which the caller must have read while the system look was applied.
    const auto palette = OwlcrestUI::Appearance::palette(setting);
    return palette ? palette->color(QPalette::Window) : desktop;
}

// Writes the application's store as another process does: the whole file replaced, nothing said.
void writeAsAnotherProcess(const QString& value)
{
    // A default QSettings is used just for the path of the file. Writing through it would tell the
    // settings code in this process about the change, which another process could not do.
    const QString path = QSettings().fileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The "=" straight after the name keeps the pattern off longer keys that begin with the same
    // word, such as appearanceBeforeNightVision. MultilineOption makes ^ and $ match at each line
    // instead of at the ends of the whole text.
    static const QRegularExpression line(u"^appearance=.*$"_s, QRegularExpression::MultilineOption);
    // The line has to exist already, since the replacement below adds none. A test must therefore
    // store an appearance before it calls this.
    QVERIFY(text.contains(line));
    text.replace(line, u"appearance="_s + value);
    // QSaveFile writes a temporary file and puts it in the target's place on commit(), so a reader
    // sees the old file or the new one but no half-written state, and a watcher sees the file
    // being replaced.
    QSaveFile replaced(path);
    QVERIFY(replaced.open(QIODevice::WriteOnly));
    replaced.write(text.toUtf8());
    QVERIFY(replaced.commit());
}

} // namespace

// Qt Test runs the private slots as test functions in the order declared here, which is not the
// order of the definitions below. A slot ending in _data supplies the rows for the slot of the
// same name without the ending. The base class brings the m_fixture that the download test uses to
// hold back and count chart requests.
class TestNightcastMonitorApp : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private slots:
    void firstLaunchOpensOneWindowFollowingTheDefault();
    void restoresItsWindowsWhenBuiltAgain();
    void overviewsComeBackWithTheirSitesOrderAndKey();
    void windowValuesAreRecordedAsTheyChange();
    void closedAndQuitWindowsAreRecordedAsUsersLeftThem();
    void newWindowsAreIndependentAndNeverTabbed();
    void singleWindowsAreBroughtForward();
    void chartWindowsCarryTheSizerAndTheSplash();
    void aRestartWritesNothingBeforeItsChartIsPainted();
    void workAfterTheFirstChartWaitsForItsPaint();
    void menusFollowTheDesktopsConventions();
    void chartItemsAndZoomWithNoChartWindowActive();
    void zoomActsOnTheActiveChartWindow();
    void aRecentOpenedTwiceGivesTwoWindowsOnIt();
    void clearingRecentsLeavesWindowsOnTheirSites();
    void settingsSwitchWindowsThatFollowTheDefault();
    void aboutShowsOneWindow();
    void aboutOpensFromAnOverview();
    void nightVisionSwitchesEveryWindowFromAnyChartWindow();
    void eachAppearanceFromTheSubmenuReachesEveryWindow_data();
    void eachAppearanceFromTheSubmenuReachesEveryWindow();
    void nightVisionAndTheSubmenuAgree();
    void anAppearanceWrittenByAnotherProcessIsFollowed();
    void locationMenuAddsAndManagesOwnSites();
    void sideWindowsAreDialogsThatKeysClose_data();
    void sideWindowsAreDialogsThatKeysClose();
    void storedAppearanceAppliesAtStart();
    void toolbarButtonsShowWholeLabelsAndTakeTheTabKey_data();
    void toolbarButtonsShowWholeLabelsAndTakeTheTabKey();
    void quittingDuringADownloadEndsItsLoad();
};

void TestNightcastMonitorApp::firstLaunchOpensOneWindowFollowingTheDefault()
{
    NightcastMonitorApp app;
    app.start();
    QCOMPARE(app.chartWindows().size(), 1);
    ChartWindow* window = app.chartWindows().first();
    QVERIFY(window->isVisible());
    // A default state means no site of its own and the key hidden, so the site checked next can
    // only come from the shared default.
    QCOMPARE(window->state(), ChartWindowState{});
    QCOMPARE(window->effectiveSiteKey(), u"Minneapolis"_s);
    // The record is waited for here because start() is not required to have written it by the time
    // it returns.
    QTRY_COMPARE(states(recorded()), QList<ChartWindowState>{ChartWindowState{}});
}

void TestNightcastMonitorApp::restoresItsWindowsWhenBuiltAgain()
{
    QByteArray secondGeometry;
    {
        // The first application lives in a block so that it is destroyed before the second is
        // built. What the second one shows then has to come from the record.
        NightcastMonitorApp app;
        app.start();
        auto* second = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
        second->setWindowSiteKey(u"Duluth"_s);
        second->setShowsKey(true);
        second->move(40, 30);
        secondGeometry = second->saveGeometry();
        QCOMPARE(app.chartWindows().size(), 2);
    }

    NightcastMonitorApp app;
    app.start();
    const QList<ChartWindow*> windows = app.chartWindows();
    // Order counts as well as content: the window from the first launch comes first with an empty
    // state, then the one given Duluth and a visible key.
    QCOMPARE(states(windows), (QList<ChartWindowState>{{}, {u"Duluth"_s, true}}));
    QCOMPARE(windows.at(1)->effectiveSiteKey(), u"Duluth"_s);
    // The position is compared on the window itself, so the recorded geometry must have been
    // applied as well as stored.
    QCOMPARE(windows.at(1)->pos(), QPoint(40, 30));
    // Each window follows its own values: the one without a site of its own follows the default.
    SharedSetting(SharedSettingsTable::siteKey).setValue(u"Calgary"_s);
    QCOMPARE(windows.at(0)->effectiveSiteKey(), u"Calgary"_s);
    QCOMPARE(windows.at(1)->effectiveSiteKey(), u"Duluth"_s);
}

void TestNightcastMonitorApp::overviewsComeBackWithTheirSitesOrderAndKey()
{
    // The recents are seeded as raw JSON before the application exists. The third key stands for a
    // site that the catalog no longer has; it must stay in the overview's set and not be filtered
    // out on the way.
    AppGroup::defaults()->setValue(SettingsKeys::recentSites, uR"(["Duluth","Calgary","LeftTheCatalog"])"_s);
    QByteArray geometry;
    {
        NightcastMonitorApp app;
        app.start();
        app.actions().newOverviewWindow()->trigger();
        QCOMPARE(app.overviewWindows().size(), 1);
        OverviewWindow* overview = app.overviewWindows().first();
        QCOMPARE(overview->windowTitle(), u"Overview — Nightcast Monitor"_s);
        // The application's items reach the overview too.
        QVERIFY(overview->findChild<QMenu*>(u"viewMenu"_s)->actions().contains(app.actions().nightVision()));
        QVERIFY(overview->findChild<QMenu*>(u"fileMenu"_s)->actions().contains(app.newWindowAction()));
        // A new overview shows the recents, newest first.
        QCOMPARE(overview->siteKeys(), (QStringList{u"Duluth"_s, u"Calgary"_s, u"LeftTheCatalog"_s}));
        // Moving index 0 to index 2 turns Duluth, Calgary, LeftTheCatalog into Calgary,
        // LeftTheCatalog, Duluth; adding Toronto then appends it. The key starts visible in an
        // overview, so one toggle makes the recorded flag false.
        overview->moveSite(0, 2);
        overview->addSite(u"Toronto"_s);
        overview->toggleKey();
        overview->move(50, 40);
        geometry = overview->saveGeometry();
        // Only the overview is left open; written at once, as the chart windows are.
        app.chartWindows().first()->close();
        // value(0) gives a default-constructed entry when the list is empty, so a missing record
        // shows up as a failed comparison and not as an out-of-range access.
        QCOMPARE(
            WindowRestoration::loadOverviews(*AppGroup::standardStore()).value(0).state,
            (OverviewWindowState{{u"Calgary"_s, u"LeftTheCatalog"_s, u"Duluth"_s, u"Toronto"_s}, false}));
    }
    // The recents changing since does not change a kept set.
    AppGroup::defaults()->setValue(SettingsKeys::recentSites, uR"(["Minneapolis"])"_s);

    NightcastMonitorApp app;
    app.start();
    // A recorded overview is enough to restore from: the default chart window of a first launch
    // must not be added beside it.
    QCOMPARE(app.chartWindows().size(), 0);
    QCOMPARE(app.overviewWindows().size(), 1);
    OverviewWindow* overview = app.overviewWindows().first();
    QCOMPARE(overview->state(),
             (OverviewWindowState{{u"Calgary"_s, u"LeftTheCatalog"_s, u"Duluth"_s, u"Toronto"_s}, false}));
    QCOMPARE(overview->pos(), QPoint(50, 40));

    // Clicking a cell opens its site in a chart window of the application.
    QTest::mouseClick(overview->cell(u"Duluth"_s), Qt::LeftButton);
    // The application had no chart window before the click, so the one counted here is the one
    // that the cell opened.
    QCOMPARE(app.chartWindows().size(), 1);
    QCOMPARE(app.chartWindows().first()->windowSiteKey(), u"Duluth"_s);
}

void TestNightcastMonitorApp::windowValuesAreRecordedAsTheyChange()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();

    // Written at once, so a crash right after loses nothing.
    window->setWindowSiteKey(u"Calgary"_s);
    // No waiting here, on purpose: a QTRY_ form would also pass if the write were put off to a
    // later turn of the event loop.
    QCOMPARE(states(recorded()), (QList<ChartWindowState>{{u"Calgary"_s, false}}));
    window->toggleKey();
    QCOMPARE(states(recorded()), (QList<ChartWindowState>{{u"Calgary"_s, true}}));

    // The geometry once the window has settled (the key makes it taller first).
    QTRY_VERIFY(WindowSizer::of(window)->appliedKeyHeight() == std::optional(212.0));
    QTRY_VERIFY(!WindowSizer::of(window)->isAnimating());
    window->move(70, 60);
    const QByteArray geometry = WindowGeometry::save(window);
    // Unlike the site and the key, the geometry may reach the record a little later, so this
    // comparison retries.
    QTRY_COMPARE(recorded().value(0).geometry, geometry);
}

void TestNightcastMonitorApp::closedAndQuitWindowsAreRecordedAsUsersLeftThem()
{
    NightcastMonitorApp app;
    app.start();
    auto* second = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
    auto* third = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
    third->setWindowSiteKey(u"Duluth"_s);
    // The count is taken before anything is closed, so that the two entries expected next show a
    // removal and not a window that was never recorded.
    QCOMPARE(recorded().size(), 3);

    // A closed window is gone from the record at once, before it is deleted.
    second->close();
    QCOMPARE(states(recorded()), (QList<ChartWindowState>{{}, {u"Duluth"_s, false}}));
    // The record is compared straight after close(), while the application's own list is given
    // time, because the closed window leaves it when it is deleted.
    QTRY_COMPARE(app.chartWindows().size(), 2);

    // Quitting keeps what was open, even though the windows close afterwards.
    app.quit();
    // After quit() these closes must not count as the user's. Otherwise each would remove its
    // entry, as closing the second window did above, and the next start would find nothing to
    // restore.
    for (ChartWindow* window : app.chartWindows())
        window->close();
    QCOMPARE(states(recorded()), (QList<ChartWindowState>{{}, {u"Duluth"_s, false}}));
}

void TestNightcastMonitorApp::newWindowsAreIndependentAndNeverTabbed()
{
    NightcastMonitorApp app;
    app.start();
    QAction* newWindow = app.newWindowAction();
    QCOMPARE(plainTitle(newWindow->text()), u"New Window"_s);
    QCOMPARE(newWindow->shortcut(), QKeySequence(u"Ctrl+N"_s));
    newWindow->trigger();
    newWindow->trigger();
    // A snapshot of the list: the pointers keep their positions after a window closes, which the
    // last check relies on.
    const QList<ChartWindow*> windows = app.chartWindows();
    QCOMPARE(windows.size(), 3);
    for (ChartWindow* window : windows) {
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->effectiveSiteKey(), u"Minneapolis"_s);
    }
    windows.at(1)->setWindowSiteKey(u"Duluth"_s);
    // The window opened last still follows the default after its neighbour was given a site, so
    // the site belongs to one window and is not shared.
    QCOMPARE(windows.at(2)->effectiveSiteKey(), u"Minneapolis"_s);

    // Close Window closes the window in front, whichever it is.
    activate(windows.at(2));
    app.closeWindowAction()->trigger();
    QTRY_COMPARE(app.chartWindows().size(), 2);
    // The window may already be deleted here. Its pointer is compared as an address and must not
    // be dereferenced.
    QVERIFY(!app.chartWindows().contains(windows.at(2)));
}

void TestNightcastMonitorApp::singleWindowsAreBroughtForward()
{
    // start() is not called, so no chart window is opened or restored, and the check further down
    // that there is none holds for this whole list of side windows.
    NightcastMonitorApp app;
    for (const WindowId id : {WindowId::recents, WindowId::settings, WindowId::ownSites,
                              WindowId::privacyPolicy, WindowId::toolbarHelp}) {
        QWidget* first = app.openWindow(id);
        QVERIFY2(first, qPrintable(QString::number(int(id))));
        // Closing has to hide the window and keep the object, because the next openWindow() must
        // return the same pointer.
        first->close();
        QWidget* again = app.openWindow(id);
        QCOMPARE(again, first);
        QVERIFY(again->isVisible());
    }
    // The shell's menus name its windows by text; one the application does not have opens nothing.
    QCOMPARE(shellWindow(OwlcrestUI::PrivacyPolicyWindow::windowID), WindowId::privacyPolicy);
    QCOMPARE(shellWindow(OwlcrestUI::ToolbarHelp::windowID), WindowId::toolbarHelp);
    QCOMPARE(shellWindow(OwlcrestUI::AboutPanel::windowID), WindowId::about);
    // The lookup returns an optional, so a name unknown to the application is told apart from
    // every real WindowId.
    QCOMPARE(shellWindow(u"no-such-window"), std::nullopt);
    QCOMPARE(app.recentsWindow()->size(), RecentsView::defaultSize);
    QCOMPARE(app.recentsWindow()->windowTitle(), u"Recents"_s);
    QVERIFY(app.chartWindows().isEmpty());

    // The toolbar help names each control, the details row the chart service's host.
    QWidget* help = app.toolbarHelpWindow();
    QStringList labels;
    for (const QLabel* label : help->findChildren<QLabel*>())
        labels.append(label->text());
    for (const QString& title :
         {u"Use My Location"_s, u"Choose Site"_s, u"Recents"_s, u"Chart Key"_s, u"Details"_s, u"Reload"_s})
        QVERIFY2(labels.contains(title), qPrintable(title));
    // Going through QUrl leaves the bare host name: with "name:8080" the label would be expected
    // to show "name", without the port.
    QVERIFY(labels.contains(u"Opens this site's page on %1 in your browser."_s.arg(
        QUrl(u"https://"_s + Starvault::host()).host())));
    QVERIFY(labels.contains(u"Downloads the chart again. The same as View > Reload Chart (Ctrl+R)."_s));
}

void TestNightcastMonitorApp::aRestartWritesNothingBeforeItsChartIsPainted()
{
    // What the last run left: one window of its own site, at the remembered chart size.
    QSettings& store = *AppGroup::standardStore();
    WindowRestoration::save(store, {RestorableWindow{{u"Duluth"_s, false}, {}}});
    // The seeded record must be in the file before the identity is read. A flush of it later on
    // would look like a write made by the application.
    QVERIFY(NightcastSupport::SettingsStore::writeThrough(store));
    const auto before = storeFileIdentity();
    // Rules out the {0, 0} of a failed stat, which would make the comparison at the end pass
    // without a file.
    QVERIFY(before.first != 0);

    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    QWidget* image = window->findChild<QWidget*>(u"chartImageView"_s);
    QVERIFY(image);
    // Empty until the first paint that has a chart to show, and set once. Later paints are
    // ignored, because by then the application is free to write.
    std::optional<std::pair<quint64, qint64>> atChartPaint;
    FunctionFilter filter([&](QObject*, QEvent* event) {
        if (event->type() == QEvent::Paint && !window->model().image().isNull() && !atChartPaint)
            atChartPaint = storeFileIdentity();
    });
    // The filter is declared after the application and so is destroyed first; a QObject that goes
    // away is dropped from the objects it filtered.
    image->installEventFilter(&filter);
    QTRY_VERIFY(atChartPaint.has_value());
    // The reading taken at the paint is compared, not a fresh one, so writes made between the
    // paint and this line do not matter.
    QCOMPARE(*atChartPaint, before);
}

void TestNightcastMonitorApp::workAfterTheFirstChartWaitsForItsPaint()
{
    NightcastMonitorApp app;
    int runs = 0;
    bool chartPainted = false;
    bool paintedBeforeTheWork = false;
    // Registered before start(), so that the callback is in place however soon the first chart
    // arrives.
    app.afterFirstChart([&] {
        ++runs;
        // Copies the flag at the moment the work runs. Looking at chartPainted after the wait
        // would prove nothing, since the paint could have come after the work.
        paintedBeforeTheWork = chartPainted;
    });
    app.start();
    ChartWindow* window = app.chartWindows().first();
    QWidget* image = window->findChild<QWidget*>(u"chartImageView"_s);
    QVERIFY(image);
    FunctionFilter filter([&](QObject*, QEvent* event) {
        // Paints without an image, such as those made while the chart is still loading, do not
        // count as painting the chart.
        if (event->type() == QEvent::Paint && !window->model().image().isNull())
            chartPainted = true;
    });
    image->installEventFilter(&filter);
    // Right after start() the work must not have run yet; the wait that follows then sees the
    // count go from 0 to 1.
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintedBeforeTheWork);
    // Once only: a second window's chart runs nothing.
    auto* second = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
    // The second window's chart has to be loaded before the count is read again, or the check
    // would pass just because nothing had happened yet.
    QTRY_VERIFY(!second->model().image().isNull());
    QCOMPARE(runs, 1);
}

void TestNightcastMonitorApp::chartWindowsCarryTheSizerAndTheSplash()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    // The splash is the central widget itself, so the chart is inside it and not beside it.
    QVERIFY(qobject_cast<OwlcrestUI::SplashScreen*>(window->centralWidget()));
    WindowSizer* sizer = WindowSizer::of(window);
    QVERIFY(sizer);

    QTRY_VERIFY(!window->model().image().isNull());
    QTRY_VERIFY(sizer->appliedChartSize().has_value());
    // A size read in the middle of an animation would be a passing value, and the expected heights
    // below are worked out from this one.
    QTRY_VERIFY(!sizer->isAnimating());
    const QSize before = sizer->contentSize();
    window->toggleKey();
    // The key adds its height at the window's scale; the width stays.
    const int keyHeight = qRound(212.0 * before.width() / 1242);
    QTRY_COMPARE(sizer->contentSize().height(), qRound((292.0 + 212) * before.width() / 1242));
    QCOMPARE(sizer->contentSize().width(), before.width());
    // The two heights and the key's are rounded separately, so their difference may be off by one
    // pixel.
    QVERIFY(qAbs(sizer->contentSize().height() - before.height() - keyHeight) <= 1);
}

void TestNightcastMonitorApp::menusFollowTheDesktopsConventions()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();

    // Read from the menu bar itself, so the comparison below fixes the number and order of the
    // menus as well as their names.
    QStringList titles;
    for (QAction* entry : window->menuBar()->actions())
        titles.append(plainTitle(entry->text()));
    QCOMPARE(titles, QStringList({u"File"_s, u"Edit"_s, u"View"_s, u"Location"_s, u"Help"_s}));

    QMenu* file = menuTitled(window, u"File"_s);
    // The whole list is compared, so a new, moved or renamed item fails here until the expected
    // list is changed with it. The same goes for the Edit and View menus below.
    QCOMPARE(texts(file->actions()),
             QStringList({u"New Window"_s, u"New Overview Window"_s, u"---"_s, u"Save Chart As…"_s, u"---"_s,
                          u"Close Window"_s, u"---"_s, u"Quit"_s}));
    QCOMPARE(app.actions().newOverviewWindow()->shortcut(), QKeySequence(u"Ctrl+Shift+O"_s));
    QCOMPARE(app.closeWindowAction()->shortcut(), QKeySequence(u"Ctrl+W"_s));
    QCOMPARE(app.quitAction()->shortcut(), QKeySequence(u"Ctrl+Q"_s));

    QMenu* edit = menuTitled(window, u"Edit"_s);
    QCOMPARE(texts(edit->actions()),
             QStringList({u"Copy Chart"_s, u"Copy Chart with Key"_s, u"---"_s, u"Settings…"_s}));
    QCOMPARE(app.settingsAction()->shortcut(), QKeySequence(u"Ctrl+,"_s));
    app.settingsAction()->trigger();
    QVERIFY(app.settingsWindow());
    QVERIFY(app.settingsWindow()->isVisible());

    QMenu* view = menuTitled(window, u"View"_s);
    QCOMPARE(texts(view->actions()),
             QStringList({u"Show Chart Key"_s, u"Reload Chart"_s, u"Open Details Page"_s, u"---"_s,
                          u"Appearance"_s, u"Night Vision"_s, u"---"_s, u"Zoom In"_s, u"Zoom Out"_s, u"---"_s,
                          u"Actual Size"_s, u"Three Quarters Size"_s, u"Two Thirds Size"_s, u"Half Size"_s}));
    ZoomActions& zoom = app.zoomActions();
    QCOMPARE(zoom.zoomInAction()->shortcut(), QKeySequence(u"Ctrl++"_s));
    QCOMPARE(zoom.zoomOutAction()->shortcut(), QKeySequence(u"Ctrl+-"_s));
    QCOMPARE(zoomItem(zoom, u"actualSizeAction"_s)->shortcut(), QKeySequence(u"Ctrl+0"_s));
    // The sizes between full and half, and half itself, are reached through the menu alone; Actual
    // Size is the fixed size with a key.
    for (const QString& fixed : {u"threeQuartersSizeAction"_s, u"twoThirdsSizeAction"_s, u"halfSizeAction"_s})
        QVERIFY(zoomItem(zoom, fixed)->shortcut().isEmpty());

    QMenu* help = menuTitled(window, u"Help"_s);
    // About has to be the last item of Help. Other tests here open it by taking actions().last(),
    // so an item added after it would break them too.
    QCOMPARE(help->actions().last()->objectName(), u"aboutAction"_s);
    QVERIFY(help->actions().last()->text().contains(u"Nightcast Monitor"_s));
    // One Help menu, and no item twice.
    QCOMPARE(window->findChildren<QAction*>(u"aboutAction"_s).size(), 1);
}

void TestNightcastMonitorApp::chartItemsAndZoomWithNoChartWindowActive()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    WindowSizer* sizer = WindowSizer::of(window);
    // Chart loaded, size applied and animation finished: without all three, the size or the reload
    // count noted below could still change by itself and be blamed on the actions.
    QTRY_VERIFY(!window->model().image().isNull());
    QTRY_VERIFY(sizer->appliedChartSize().has_value());
    QTRY_VERIFY(!sizer->isAnimating());

    QWidget* settings = app.openWindow(WindowId::settings);
    activate(settings);
    // An active settings window counts as no chart window at all; the application does not fall
    // back on the last one used.
    QCOMPARE(app.activeChartWindow(), nullptr);
    const QSize size = sizer->contentSize();
    const int reloads = window->reloadCount();

    // The zoom items stay enabled and do nothing here.
    ZoomActions& zoom = app.zoomActions();
    // Covers both zoom steps and the fixed sizes. The unchanged content size is checked after the
    // loop, once for all of them.
    for (QAction* action : QList<QAction*>{zoom.zoomInAction(), zoom.zoomOutAction()} + zoom.sizeItems()) {
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    // The chart items' keys reach no chart window from here.
    QTest::keyClick(settings, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(settings, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(window->reloadCount(), reloads);
    QVERIFY(!window->showsKey());
    QCOMPARE(sizer->contentSize(), size);
    QCOMPARE(settings->size().width(), SettingsView::formWidth);

    activate(window);
    QCOMPARE(app.activeChartWindow(), window);
    // The counterpart of the checks above: the same key counts one reload once the chart window is
    // active. So the earlier silence came from which window was active and not from a dead
    // shortcut.
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window->reloadCount(), reloads + 1);
}

void TestNightcastMonitorApp::zoomActsOnTheActiveChartWindow()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* first = app.chartWindows().first();
    auto* second = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
    // Both windows must have settled, since the first one's size is compared before and after; a
    // late layout of its own would look like an effect of the zoom.
    for (ChartWindow* window : {first, second}) {
        QTRY_VERIFY(WindowSizer::of(window)->appliedChartSize().has_value());
        QTRY_VERIFY(!WindowSizer::of(window)->isAnimating());
    }
    activate(second);
    const QSize firstSize = WindowSizer::of(first)->contentSize();
    zoomItem(app.zoomActions(), u"halfSizeAction"_s)->trigger();
    // Half of the full-size 1242 by 292 with the key hidden: 621 by 146. contentSize() has to give
    // the new size as soon as the action returns.
    QCOMPARE(WindowSizer::of(second)->contentSize(), QSize(621, 146));
    QCOMPARE(WindowSizer::of(first)->contentSize(), firstSize);
}

void TestNightcastMonitorApp::aRecentOpenedTwiceGivesTwoWindowsOnIt()
{
    // Seeded before the application is built, newest first, so that Calgary in second place would
    // visibly move to the front if opening it counted as a change of site.
    SharedSetting(SharedSettingsTable::recentSites).setValue(Recents::json({u"Duluth"_s, u"Calgary"_s}));
    NightcastMonitorApp app;
    app.start();
    auto* recents = static_cast<RecentsView*>(app.openWindow(WindowId::recents));
    recents->openInNewWindow(u"Calgary"_s);
    // The same site a second time must give another window instead of bringing the first one
    // forward.
    recents->openInNewWindow(u"Calgary"_s);

    const QList<ChartWindow*> windows = app.chartWindows();
    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows.at(0)->effectiveSiteKey(), u"Minneapolis"_s);
    QCOMPARE(windows.at(1)->state(), (ChartWindowState{u"Calgary"_s, false}));
    QCOMPARE(windows.at(2)->state(), (ChartWindowState{u"Calgary"_s, false}));
    // A site asked for waits in this list until a new window takes it. If one were left over, a
    // window opened later could come up on the wrong site.
    QVERIFY(pendingSiteKeys().isEmpty());
    QVERIFY(recents->isVisible());
    // A site a window opened with is not a change of site: the list stays as it was.
    QCOMPARE(Recents::keys(sharedRecentsJSON(*AppGroup::defaults())),
             QStringList({u"Duluth"_s, u"Calgary"_s}));
}

void TestNightcastMonitorApp::clearingRecentsLeavesWindowsOnTheirSites()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    window->setWindowSiteKey(u"Duluth"_s);
    auto* recents = static_cast<RecentsView*>(app.openWindow(WindowId::recents));
    // The change of site above is what put the single row here; the list was empty before it.
    QCOMPARE(recents->list()->rows().size(), 1);

    recents->clearAll();
    QVERIFY(recents->list()->rows().isEmpty());
    // A window holds its own site key, so emptying the recents does not send it back to the
    // default.
    QCOMPARE(window->effectiveSiteKey(), u"Duluth"_s);
    // The next change of site starts a new list.
    window->setWindowSiteKey(u"Calgary"_s);
    QCOMPARE(Recents::keys(sharedRecentsJSON(*AppGroup::defaults())), QStringList{u"Calgary"_s});
    // The view opened earlier shows the new entry without being reopened, so it follows the stored
    // list.
    QCOMPARE(recents->list()->rows().size(), 1);
}

void TestNightcastMonitorApp::settingsSwitchWindowsThatFollowTheDefault()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* following = app.chartWindows().first();
    auto* own = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
    own->setWindowSiteKey(u"Duluth"_s);

    SettingsView* settings = static_cast<SettingsView*>(app.openWindow(WindowId::settings));
    auto* country = settings->findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    // Changing the country also chooses a site: the first one of the country's first region. The
    // combo's entries are in the order of the catalog's countries, which lets the next line use
    // the combo's index on the catalog.
    country->setCurrentIndex(country->findText(u"Canada"_s));
    const QString firstCanadian =
        Catalog::bundled().countries().at(country->currentIndex()).regions.first().sites.first().key;
    QCOMPARE(sharedSiteKey(*AppGroup::defaults()), firstCanadian);
    QCOMPARE(following->effectiveSiteKey(), firstCanadian);
    // Just the window without a site of its own moves to the new default; Duluth was set on this
    // window and stays.
    QCOMPARE(own->effectiveSiteKey(), u"Duluth"_s);

    auto* units = settings->findChild<QComboBox*>(u"unitsCombo"_s);
    units->setFocus();
    // A key press takes the way a user's change takes, where setting the index from code could
    // skip signals meant for user input. One step down from the starting entry is imperial.
    QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(following->resolvedUnits(), Units::imperial);
    // Units differ from sites here: the window with its own site follows them as well.
    QCOMPARE(own->resolvedUnits(), Units::imperial);
}

void TestNightcastMonitorApp::aboutShowsOneWindow()
{
    // A QPointer turns null when its widget is deleted, so it can be asked about the window after
    // the application has gone, where a plain pointer would dangle.
    QPointer<QWidget> shown;
    {
        NightcastMonitorApp app;
        app.start();
        QMenu* help = menuTitled(app.chartWindows().first(), u"Help"_s);
        QAction* about = help->actions().last();
        about->trigger();
        // The application's own window, not the shell's process-wide one.
        shown = app.aboutWindow();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        // Null shows that the menu item did not open the shell's panel in addition to the
        // application's window.
        QCOMPARE(OwlcrestUI::AboutPanel::window(), nullptr);
        about->trigger();
        // The second trigger must reuse the window and not make another one.
        QCOMPARE(app.aboutWindow(), shown.data());
        QStringList labels;
        for (const QLabel* label : shown->findChildren<QLabel*>())
            labels.append(label->text());
        QVERIFY(labels.contains(u"In Memory of the Founder of Nightcast Chart"_s));
    }
    // The application owned it, and it went with the application.
    QVERIFY(shown.isNull());
}

void TestNightcastMonitorApp::aboutOpensFromAnOverview()
{
    NightcastMonitorApp app;
    app.start();
    // qobject_cast gives null if openWindow() returned some other kind of window, so the QVERIFY
    // after it checks the type as well as the pointer.
    auto* overview = qobject_cast<OverviewWindow*>(app.openWindow(WindowId::overview));
    QVERIFY(overview);
    auto* help = overview->menuBar()->findChild<QMenu*>(u"helpMenu"_s);
    QVERIFY(help);
    QAction* about = help->actions().last();
    QCOMPARE(about->objectName(), u"aboutAction"_s);
    about->trigger();
    QVERIFY(app.aboutWindow());
    QVERIFY(app.aboutWindow()->isVisible());
    // The overview reaches the same application window as a chart window does, again without the
    // shell's panel.
    QCOMPARE(OwlcrestUI::AboutPanel::window(), nullptr);
}

void TestNightcastMonitorApp::sideWindowsAreDialogsThatKeysClose_data()
{
    // The id travels as an int and is turned back into a WindowId in the test.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("maximizes");
    QTest::addColumn<QKeySequence>("key");

    const QList<std::tuple<const char*, WindowId, bool>> windows{
        {"settings", WindowId::settings, false},
        {"recents", WindowId::recents, true},
        {"privacy", WindowId::privacyPolicy, false},
        {"toolbar help", WindowId::toolbarHelp, false},
        {"about", WindowId::about, false}};
    // Five windows with two keys each give ten rows, so a failure names both the window and the
    // key.
    for (const auto& [name, id, maximizes] : windows) {
        QTest::addRow("%s, Escape", name) << int(id) << maximizes << QKeySequence(Qt::Key_Escape);
        QTest::addRow("%s, Ctrl+W", name) << int(id) << maximizes << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
}

void TestNightcastMonitorApp::sideWindowsAreDialogsThatKeysClose()
{
    QFETCH(int, id);
    QFETCH(bool, maximizes);
    QFETCH(QKeySequence, key);

    NightcastMonitorApp app;
    app.start();
    ChartWindow* chart = app.chartWindows().first();
    QWidget* window = nullptr;
    // About is opened from the Help menu, as a user does, and then fetched from the application;
    // the other windows come straight from openWindow().
    if (WindowId(id) == WindowId::about) {
        menuTitled(chart, u"Help"_s)->actions().last()->trigger();
        window = app.aboutWindow();
    } else {
        window = app.openWindow(WindowId(id));
    }
    QVERIFY(window);
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), maximizes);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The key goes to the active window, so without this wait it could arrive before the dialog
    // can take it as a shortcut.
    activate(window);

    QTest::keySequence(window, key);
    QTRY_VERIFY(!window->isVisible());
    // Only the side window: the chart window is still there.
    QVERIFY(chart->isVisible());
    QCOMPARE(app.chartWindows().size(), 1);
}

void TestNightcastMonitorApp::storedAppearanceAppliesAtStart()
{
    // Written before the application is built, so the look has to be picked up while starting and
    // not through a change made later.
    QSettings().setValue(u"appearance"_s, u"dark"_s);
    // The palette belongs to QApplication and outlasts the application object built below. It is
    // put back at the end, or the tests that follow would start dark.
    const QPalette before = QApplication::palette();
    {
        NightcastMonitorApp app;
        app.start();
        // Before any window of the shell (About, toolbar help) has been opened.
        QCOMPARE(
            QApplication::palette().color(QPalette::Window),
            OwlcrestUI::Appearance::palette(OwlcrestUI::AppearanceSetting::dark)->color(QPalette::Window));
        // The window is compared too, since a widget with a palette of its own would not follow
        // the application's.
        QCOMPARE(app.chartWindows().first()->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    }
    QSettings().remove(u"appearance"_s);
    QApplication::setPalette(before);
}

void TestNightcastMonitorApp::toolbarButtonsShowWholeLabelsAndTakeTheTabKey_data()
{
    QTest::addColumn<QString>("appearance");
    // Both looks are tried, because the appearance is applied before the toolbar is measured.
    QTest::newRow("light") << u"light"_s;
    QTest::newRow("dark") << u"dark"_s;
}

void TestNightcastMonitorApp::toolbarButtonsShowWholeLabelsAndTakeTheTabKey()
{
    QFETCH(QString, appearance);
    QSettings().setValue(u"appearance"_s, appearance);
    const QPalette before = QApplication::palette();
    {
        NightcastMonitorApp app;
        app.start();
        ChartWindow* window = app.chartWindows().first();
        activate(window);
        auto* toolbar = window->findChild<QToolBar*>(u"chartToolbar"_s);
        QVERIFY(toolbar);
        QList<QToolButton*> buttons;
        for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
            // Leaves out hidden buttons, buttons without a text to measure, and the extension
            // button that Qt itself adds to a toolbar for items that do not fit.
            if (button->isVisible() && !button->text().isEmpty() &&
                button->objectName() != u"qt_toolbar_ext_button"_s)
                buttons.append(button);
        }
        // Without a minimum, an empty list would let the two loops below pass with nothing
        // checked.
        QVERIFY(buttons.size() >= 5);
        // As a desktop style that shows the labels under the icons lays them out: each label whole.
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The change of style is laid out in a later turn of the event loop, so the widths are
        // retried. A button at least as wide as its text's advance can show the label uncut.
        for (QToolButton* button : std::as_const(buttons))
            QTRY_VERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                         qPrintable(button->text()));

        // Tab walks the window's controls, the toolbar's buttons among them.
        QSet<QWidget*> reached;
        // Forty presses are meant to go once round the window's controls; repeated visits do no
        // harm, as the set keeps one entry per widget. If the window gains many more controls,
        // this number has to grow.
        for (int press = 0; press < 40; ++press) {
            // The key goes to whatever has the focus at that moment, which moves with each press.
            // Before anything has it, the window itself takes the key.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        for (QToolButton* button : std::as_const(buttons))
            QVERIFY2(reached.contains(button), qPrintable(button->text()));
    }
    QSettings().remove(u"appearance"_s);
    QApplication::setPalette(before);
}

void TestNightcastMonitorApp::quittingDuringADownloadEndsItsLoad()
{
    // The answer is held back long enough that the load is still running when the application is
    // destroyed.
    m_fixture.delayCharts(u"Minneapolis"_s, 30000);
    {
        NightcastMonitorApp app;
        app.start();
        QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);
        // Confirms that there is a load to end. Without it, the zero at the end could mean that
        // none had started.
        QCOMPARE(ChartLoadLoop::liveLoops(), 1);
        // The event loop has ended by the time the application object goes.
    }
    // The loop has to be ended by the application's destructor, as no event loop runs after the
    // block to finish it later.
    QCOMPARE(ChartLoadLoop::liveLoops(), 0);
}

void TestNightcastMonitorApp::nightVisionSwitchesEveryWindowFromAnyChartWindow()
{
    // Without the splash over the chart; the user had chosen the dark look before.
    QSettings splashStore;
    SplashRecord::markShown(SplashRecord::currentVersion(), splashStore);
    // A look other than the system's is stored first, so that switching night vision off can show
    // whether it goes back to that look or to the desktop's.
    OwlcrestUI::Appearance::store(OwlcrestUI::AppearanceSetting::dark);
    NightcastMonitorApp app;
    app.start();
    ChartWindow* first = app.chartWindows().first();
    auto* second = static_cast<ChartWindow*>(app.openWindow(WindowId::chart));
    // One window shows the key and the other does not, so the colour check further down covers
    // both layouts.
    second->setShowsKey(true);
    QTRY_VERIFY(!first->model().image().isNull() && !second->model().image().isNull());
    QAction* nightVision = nullptr;
    // The action is looked up in the second window's own menu, while the key is pressed in the
    // first, so the two windows must share its state.
    for (QAction* action : menuTitled(second, u"View"_s)->actions())
        if (action->objectName() == u"nightVisionAction"_s)
            nightVision = action;
    QVERIFY(nightVision);
    QVERIFY(nightVision->isCheckable());
    QCOMPARE(nightVision->shortcut(), QKeySequence(u"Ctrl+Shift+N"_s));
    // A baseline: in the dark look the window is not red-only, which gives the same check its
    // meaning after the switch.
    QVERIFY(!NightVision::isRedOnly(second->grab().toImage()));

    // The key works from the other window too, and switches both.
    activate(first);
    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // Waits until the look is applied; the stored value and the check mark must agree with it by
    // then.
    QTRY_COMPARE(OwlcrestUI::Appearance::applied(), OwlcrestUI::AppearanceSetting::night);
    QCOMPARE(OwlcrestUI::Appearance::stored(), OwlcrestUI::AppearanceSetting::night);
    QVERIFY(nightVision->isChecked());
    // Chart, key, toolbar, menus, status line: nothing above the threshold in either window, once the
    // palette has reached them.
    for (ChartWindow* window : {first, second})
        QTRY_VERIFY(NightVision::isRedOnly(window->grab().toImage()));

    // Off again: back to the look chosen before, not to the desktop's.
    nightVision->trigger();
    QCOMPARE(OwlcrestUI::Appearance::stored(), OwlcrestUI::AppearanceSetting::dark);
    QCOMPARE(OwlcrestUI::Appearance::applied(), OwlcrestUI::AppearanceSetting::dark);
    QVERIFY(!nightVision->isChecked());
    QTRY_VERIFY(!NightVision::isRedOnly(second->grab().toImage()));
}

void TestNightcastMonitorApp::eachAppearanceFromTheSubmenuReachesEveryWindow_data()
{
    // In each row the look before differs from the one chosen, so a choice that did nothing would
    // fail the comparisons.
    QTest::addColumn<OwlcrestUI::AppearanceSetting>("before");
    QTest::addColumn<OwlcrestUI::AppearanceSetting>("chosen");
    using OwlcrestUI::AppearanceSetting;
    QTest::newRow("system") << AppearanceSetting::dark << AppearanceSetting::system;
    QTest::newRow("light") << AppearanceSetting::dark << AppearanceSetting::light;
    QTest::newRow("dark") << AppearanceSetting::light << AppearanceSetting::dark;
    QTest::newRow("night vision") << AppearanceSetting::system << AppearanceSetting::night;
}

void TestNightcastMonitorApp::eachAppearanceFromTheSubmenuReachesEveryWindow()
{
    QFETCH(OwlcrestUI::AppearanceSetting, before);
    QFETCH(OwlcrestUI::AppearanceSetting, chosen);
    namespace Appearance = OwlcrestUI::Appearance;
    const QPalette desktopPalette = QApplication::palette();
    // The desktop's own colour can be read only while no other look is applied, so this comes
    // before the stored look is set. The system row needs that colour, as its setting brings no
    // palette.
    Appearance::apply(OwlcrestUI::AppearanceSetting::system);
    const QColor desktop = QApplication::palette().color(QPalette::Window);
    // Stored but not applied: the application has to apply it when it starts, which the first
    // colour comparison checks.
    QSettings().setValue(Appearance::storageKey.toString(), Appearance::rawValue(before));
    {
        NightcastMonitorApp app;
        app.start();
        ChartWindow* chart = app.chartWindows().first();
        QWidget* overview = app.openWindow(WindowId::overview);
        QWidget* settings = app.openWindow(WindowId::settings);
        const QList<QWidget*> windows{chart, overview, settings};
        // The starting look must have reached the three windows first, or a slow change could be
        // taken for the effect of the choice below.
        for (QWidget* window : windows)
            QTRY_COMPARE(window->palette().color(QPalette::Window), windowColour(before, desktop));
        // Every window with a View menu has the submenu, built from the same items.
        QVERIFY(appearanceMenu(chart) && appearanceMenu(overview));
        QCOMPARE(texts(appearanceMenu(chart)->actions()),
                 QStringList({u"System"_s, u"Light"_s, u"Dark"_s, u"Night Vision"_s}));
        // The same QAction objects are in both submenus, not copies of them. That is why one check
        // mark serves both windows without being kept in step.
        QCOMPARE(appearanceMenu(overview)->actions(), appearanceMenu(chart)->actions());
        QCOMPARE(checkedAppearance(chart), Appearance::rawValue(before));

        // Chosen in the Overview, as from any window.
        QAction* item = appearanceItem(overview, chosen);
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        item->trigger();
        QCOMPARE(Appearance::stored(), chosen);
        QCOMPARE(Appearance::applied(), chosen);
        QCOMPARE(checkedAppearance(chart), Appearance::rawValue(chosen));
        QCOMPARE(checkedAppearance(overview), Appearance::rawValue(chosen));
        // The Night Vision toggle is a separate action from the submenu's item, so it has to be
        // set from the chosen look: on for night, off for the other three.
        QCOMPARE(app.actions().nightVision()->isChecked(), chosen == OwlcrestUI::AppearanceSetting::night);
        for (QWidget* window : windows)
            QTRY_COMPARE(window->palette().color(QPalette::Window), windowColour(chosen, desktop));
        // Choosing the checked item again leaves it checked: one of the four always is.
        item->trigger();
        QCOMPARE(checkedAppearance(chart), Appearance::rawValue(chosen));
    }
    // Both stored values are removed before the system look is applied, so the next test finds
    // neither a chosen look nor one to return to.
    QSettings().remove(Appearance::storageKey.toString());
    QSettings().remove(u"appearanceBeforeNightVision"_s);
    Appearance::apply(OwlcrestUI::AppearanceSetting::system);
    QApplication::setPalette(desktopPalette);
}

void TestNightcastMonitorApp::nightVisionAndTheSubmenuAgree()
{
    using OwlcrestUI::AppearanceSetting;
    namespace Appearance = OwlcrestUI::Appearance;
    const QPalette desktopPalette = QApplication::palette();
    {
        NightcastMonitorApp app;
        app.start();
        ChartWindow* window = app.chartWindows().first();
        QAction* nightVision = app.actions().nightVision();
        // appearanceItem() may return null, so it is checked once here before the calls below use
        // its result directly.
        QVERIFY(appearanceItem(window, AppearanceSetting::light));
        appearanceItem(window, AppearanceSetting::light)->trigger();

        // The key switches the submenu's check to Night Vision and, off again, back to Light.
        activate(window);
        QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Appearance::stored(), AppearanceSetting::night);
        QCOMPARE(checkedAppearance(window), u"night"_s);
        QVERIFY(nightVision->isChecked());
        // The second press goes back to Light because that was stored when the first one switched
        // night vision on.
        QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Appearance::stored(), AppearanceSetting::light);
        QCOMPARE(checkedAppearance(window), u"light"_s);
        QVERIFY(!nightVision->isChecked());

        // Night vision chosen in the submenu is switched off by the toggle, back to the look before it.
        appearanceItem(window, AppearanceSetting::dark)->trigger();
        appearanceItem(window, AppearanceSetting::night)->trigger();
        QVERIFY(nightVision->isChecked());
        nightVision->trigger();
        QCOMPARE(Appearance::stored(), AppearanceSetting::dark);
        QCOMPARE(checkedAppearance(window), u"dark"_s);
    }
    QSettings().remove(Appearance::storageKey.toString());
    QSettings().remove(u"appearanceBeforeNightVision"_s);
    Appearance::apply(AppearanceSetting::system);
    QApplication::setPalette(desktopPalette);
}

void TestNightcastMonitorApp::anAppearanceWrittenByAnotherProcessIsFollowed()
{
    using OwlcrestUI::AppearanceSetting;
    namespace Appearance = OwlcrestUI::Appearance;
    const QPalette desktopPalette = QApplication::palette();
    // Puts an appearance line into the store, which writeAsAnotherProcess() needs to find and
    // replace. It also makes the combo's first value known.
    Appearance::store(AppearanceSetting::system);
    {
        NightcastMonitorApp app;
        app.start();
        ChartWindow* chart = app.chartWindows().first();
        QWidget* overview = app.openWindow(WindowId::overview);
        auto* settings = qobject_cast<SettingsView*>(app.openWindow(WindowId::settings));
        QVERIFY(settings);
        auto* combo = settings->findChild<QComboBox*>(u"appearanceCombo"_s);
        QVERIFY(combo);
        // The starting value is checked so that the later comparisons show a change and not a
        // value that was there from the beginning.
        QCOMPARE(combo->currentData().toString(), u"system"_s);

        // No window is shown or changed meanwhile: only the store's file says it.
        for (const AppearanceSetting setting : {AppearanceSetting::dark, AppearanceSetting::night}) {
            writeAsAnotherProcess(Appearance::rawValue(setting));
            // Noticing the file takes time, so this waits. Once the look is applied, the menus,
            // the toggle and the combo must already agree, and they are compared without a wait.
            QTRY_COMPARE(Appearance::applied(), setting);
            QCOMPARE(checkedAppearance(chart), Appearance::rawValue(setting));
            QCOMPARE(checkedAppearance(overview), Appearance::rawValue(setting));
            QCOMPARE(app.actions().nightVision()->isChecked(), setting == AppearanceSetting::night);
            // An open settings window has to show the new value as well, or it would go on
            // offering the old one as the current choice.
            QCOMPARE(combo->currentData().toString(), Appearance::rawValue(setting));
            for (QWidget* window : {static_cast<QWidget*>(chart), overview, static_cast<QWidget*>(settings)})
                QTRY_COMPARE(window->palette().color(QPalette::Window),
                             Appearance::palette(setting)->color(QPalette::Window));
        }
    }
    QSettings().remove(Appearance::storageKey.toString());
    Appearance::apply(AppearanceSetting::system);
    QApplication::setPalette(desktopPalette);
}

void TestNightcastMonitorApp::locationMenuAddsAndManagesOwnSites()
{
    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    activate(window);
    QMenu* location = menuTitled(window, u"Location"_s);
    // Finds an item by object name, so the test does not depend on the titles. It returns null for
    // a missing item; the three needed are checked before they are triggered.
    const auto item = [location](const QString& name) -> QAction* {
        for (QAction* action : location->actions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    };
    QVERIFY(item(u"addSiteAction"_s) && item(u"manageOwnSitesAction"_s) && item(u"importSitesAction"_s));

    item(u"addSiteAction"_s)->trigger();
    OwnSiteForm* form = nullptr;
    // The condition is evaluated again at each retry, so the assignment inside it searches afresh
    // until the form exists and is visible.
    QTRY_VERIFY((form = window->findChild<OwnSiteForm*>()) && form->isVisible());
    // Dismisses the form without adding a site, so that the next item is triggered with it out of
    // the way.
    form->reject();

    item(u"manageOwnSitesAction"_s)->trigger();
    QVERIFY(app.ownSitesWindow());
    QTRY_VERIFY(app.ownSitesWindow()->isVisible());
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestNightcastMonitorApp)
#include "tst_nightcastmonitorapp.moc"
