/*
 * Checks that a chart window's toolbar, menu bar and recents menus show the right entries and
 * operate on one shared window state. Small helpers reduce menus to lists of titles and icons to
 * images, so whole menus can be compared in one step. The tests then trigger an action in one
 * place and look for the effect in another, for example a toolbar press that disables a menu item.
 * Recents rows are fetched again after each change, since their order and check marks follow the
 * window's site.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartMenus.h"
#include "Nightcast_Monitor/chartwindow/ChartToolbar.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/support/FakeLocationManager.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;
using NightcastTest::ChartWindowFixture;
using NightcastTest::FakeLocationManagerInstaller;

namespace {

// Keeps the menu's order and writes each separator as "---", so one comparison covers titles,
// order and grouping together.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions)
        result.append(action->isSeparator() ? u"---"_s : plainTitle(action->text()));
    return result;
}

// QIcon has no equality operator, so icons are compared by the pixels they give at one fixed size.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

// Returns null when no top-level menu has that title. The callers below use the result directly,
// so a renamed menu must be renamed in them too.
QMenu* menuTitled(const ChartWindow& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && plainTitle(action->text()) == title)
            return action->menu();
    return nullptr;
}

// The recents rows of the toolbar's menu, and of the Location menu's submenu, filled afresh.
QMenu* toolbarRecents(const ChartWindow& window)
{
    // Callers ask for the menu again after each change to the recents and do not hold on to
    // earlier rows.
    return window.findChild<OwlcrestUI::RecentsMenu*>()->menu();
}

QMenu* locationRecents(const ChartWindow& window)
{
    auto* location = window.findChild<OwlcrestUI::LocationCommands*>();
    // Reloading first lets a caller see a change it has just made to the recents without the menu
    // having to be opened on screen.
    location->reloadRecents();
    return location->recentsMenu();
}

// Returns a list, not a single title, so a comparison with one entry also shows that no second row
// is checked.
QStringList checkedItems(const QMenu* menu)
{
    QStringList checked;
    for (const QAction* action : menu->actions())
        if (action->isChecked())
            checked.append(plainTitle(action->text()));
    return checked;
}

} // namespace

// The chart window's toolbar and menu bar, and that they act on the same window state.
class TestChartWindowMenus : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private slots:
    void toolbarHoldsTheTwoGroups();
    void keyButtonFollowsTheKey();
    void locatingDisablesTheArrowAndTheMenuItem();
    void menuBarHoldsTheChartItems();
    void recentsMenusListTheWindowsRecents();
    void recentsMenusCanMakeTheDefaultAndManage();
    void recentsRowsWithoutAChartWindowOnlyManage();
    void chooseSiteFromTheMenuOpensTheSheet();
    void shortcutActsOnTheActiveWindowOnly();
};

void TestChartWindowMenus::toolbarHoldsTheTwoGroups()
{
    const auto window = m_fixture.open();
    auto* toolbar = window->findChild<ChartToolbar*>();
    QVERIFY(toolbar);
    // FIND_ACTION declares a local variable with the name given first and looks the action up by
    // its object name, so the object names here must match those set in the window.
    FIND_ACTION(arrow, window.get(), u"useMyLocationAction"_s);
    FIND_ACTION(pin, window.get(), u"chooseSiteAction"_s);
    FIND_ACTION(toggleKey, window.get(), u"toggleKeyAction"_s);
    FIND_ACTION(details, window.get(), u"openDetailsAction"_s);
    FIND_ACTION(reload, window.get(), u"reloadAction"_s);

    const QList<QAction*> items = toolbar->actions();
    // The seven are the arrow, the pin, the recents control, the gap and the three chart actions.
    // The exact count comes first because the indexes below rely on it.
    QCOMPARE(items.size(), 7);
    QCOMPARE(items[0], arrow);
    QCOMPARE(items[1], pin);
    // The recents control and the gap are widgets placed in the toolbar. Their entries in the
    // action list are wrappers, so each one is identified through the widget behind it.
    QCOMPARE(toolbar->widgetForAction(items[2]), toolbar->recentsMenu());
    QCOMPARE(toolbar->widgetForAction(items[3])->objectName(), u"toolbarGroupGap"_s);
    QCOMPARE(items.mid(4), (QList<QAction*>{toggleKey, details, reload}));

    QCOMPARE(arrow->text(), u"Use My Location"_s);
    QCOMPARE(arrow->toolTip(), u"Switch this window to the Nightcast Chart nearest to you"_s);
    QCOMPARE(pin->text(), u"Choose Site"_s);
    QCOMPARE(pin->toolTip(), u"Choose the site for this window"_s);
    QCOMPARE(toolbar->recentsMenu()->toolTip(),
             u"Switch this window to a recent site, or manage your recents"_s);
    // The last three actions also appear in the View menu under longer titles such as "Reload
    // Chart". The toolbar uses the separate icon text, which is why that is checked here and not
    // text().
    QCOMPARE(toggleKey->iconText(), u"Chart Key"_s);
    QCOMPARE(details->iconText(), u"Details"_s);
    QCOMPARE(details->toolTip(), u"Open this site's page on 127.0.0.1"_s);
    QCOMPARE(reload->iconText(), u"Reload"_s);
    QCOMPARE(reload->toolTip(), u"Download the chart again"_s);
    QCOMPARE(picture(reload->icon()), picture(OwlcrestUI::systemSymbol(u"arrow.clockwise"_s)));
    QCOMPARE(picture(details->icon()), picture(OwlcrestUI::systemSymbol(u"safari"_s)));
}

void TestChartWindowMenus::keyButtonFollowsTheKey()
{
    const auto window = m_fixture.open();
    FIND_ACTION(toggleKey, window.get(), u"toggleKeyAction"_s);
    const QImage outline = picture(OwlcrestUI::systemSymbol(u"list.bullet.rectangle"_s));
    const QImage filled = picture(OwlcrestUI::systemSymbol(u"list.bullet.rectangle.fill"_s));
    // If both symbols gave the same picture, the comparisons below would pass whether or not the
    // icon changed.
    QVERIFY(outline != filled);

    QCOMPARE(picture(toggleKey->icon()), outline);
    auto* button = window->findChild<ChartToolbar*>()->widgetForAction(toggleKey);
    QVERIFY(button);
    // The first change goes through a click on the real button and the second through the window's
    // own method, so the icon and tool tip are shown to follow the state, not the click.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->showsKey());
    QCOMPARE(picture(toggleKey->icon()), filled);
    // The tool tip names what the next press will do, so it says "Hide" while the key is shown.
    QCOMPARE(toggleKey->toolTip(), u"Hide the color key under the chart"_s);

    window->toggleKey();
    QCOMPARE(picture(toggleKey->icon()), outline);
    QCOMPARE(toggleKey->toolTip(), u"Show the color key under the chart"_s);
}

void TestChartWindowMenus::locatingDisablesTheArrowAndTheMenuItem()
{
    // Declared before the window so that the fake is installed when the window opens and, as
    // locals are destroyed in reverse order, is still there when the window goes away.
    const FakeLocationManagerInstaller locations;
    const auto window = m_fixture.open();
    // The cast is needed for isActive(), which a plain QAction lacks. It gives null if the action
    // is of another type, and the next check catches that.
    auto* arrow = qobject_cast<OwlcrestUI::LocationArrowButton*>(
        ChartWindowFixture::action(window.get(), u"useMyLocationAction"_s));
    QVERIFY(arrow);
    FIND_ACTION(menuItem, window.get(), u"locationUseAction"_s);
    QVERIFY(arrow->isEnabled());
    QVERIFY(!arrow->isActive());
    QVERIFY(menuItem->isEnabled());

    arrow->trigger();
    // Checked without waiting: the window must be locating, with both actions disabled, by the
    // time trigger() returns. Otherwise a quick second press could get in between.
    QVERIFY(window->isLocating());
    QVERIFY(arrow->isActive());
    QVERIFY(!arrow->isEnabled());
    QVERIFY(!menuItem->isEnabled());
    QCOMPARE(picture(arrow->icon()), picture(OwlcrestUI::systemSymbol(u"location.fill"_s)));
    // A second press cannot start a second request.
    menuItem->trigger();
    // A disabled QAction ignores trigger(), so the request count stays at 1 after both of these
    // calls.
    arrow->trigger();
    QCOMPARE(locations.latest()->locationRequests(), 1);

    // The coordinates lie in Sydney, so the nearest site is the one with that key. Its arrival
    // also ends the locating state, which enables both actions again.
    locations.latest()->deliverLocation(-33.8688, 151.2093);
    QTRY_COMPARE(window->windowSiteKey(), u"Sydney"_s);
    QVERIFY(!arrow->isActive());
    QVERIFY(arrow->isEnabled());
    QVERIFY(menuItem->isEnabled());

    // The menu item reaches the same command.
    menuItem->trigger();
    QVERIFY(window->isLocating());
    // The count is cumulative for the fake manager: one request from the arrow and one from the
    // menu item.
    QCOMPARE(locations.latest()->locationRequests(), 2);
}

void TestChartWindowMenus::menuBarHoldsTheChartItems()
{
    const auto window = m_fixture.open();
    QStringList titles;
    for (const QAction* action : window->menuBar()->actions())
        titles.append(plainTitle(action->text()));
    QCOMPARE(titles, (QStringList{u"File"_s, u"Edit"_s, u"View"_s, u"Location"_s, u"Help"_s}));

    QCOMPARE(texts(menuTitled(*window, u"Edit"_s)->actions()),
             (QStringList{u"Copy Chart"_s, u"Copy Chart with Key"_s, u"---"_s, u"Settings…"_s}));
    // Only the first four entries are compared, so whatever follows the separator in this menu can
    // change without affecting this test.
    QCOMPARE(texts(menuTitled(*window, u"View"_s)->actions()).mid(0, 4),
             (QStringList{u"Show Chart Key"_s, u"Reload Chart"_s, u"Open Details Page"_s, u"---"_s}));
    QCOMPARE(texts(menuTitled(*window, u"Location"_s)->actions()),
             (QStringList{u"Use My Location"_s, u"Choose Site…"_s, u"---"_s, u"Recents"_s, u"---"_s,
                          u"Add Site…"_s, u"Manage My Sites…"_s, u"Import Sites…"_s}));

    // The very actions the toolbar and the canvas show.
    FIND_ACTION(reload, window.get(), u"reloadAction"_s);
    // Compares pointers, not titles. Because it is one QAction, its enabled state, icon and
    // shortcut cannot differ between the two places.
    QVERIFY(menuTitled(*window, u"View"_s)->actions().contains(reload));

    const QList<QAction*> help = menuTitled(*window, u"Help"_s)->actions();
    // The checks below read the first, the last and the last but one entry, so a shorter menu has
    // to fail here before it is indexed.
    QVERIFY(help.size() >= 3);
    QCOMPARE(plainTitle(help.last()->text()), u"About Nightcast Monitor"_s);
    QCOMPARE(help.last()->objectName(), u"aboutAction"_s);
    QVERIFY(help[help.size() - 2]->isSeparator());
    QCOMPARE(plainTitle(help.first()->text()), u"Nightcast Monitor Toolbar Help"_s);
}

void TestChartWindowMenus::recentsMenusListTheWindowsRecents()
{
    const auto window = m_fixture.open();
    // With no recents a placeholder takes the place of the site rows, while the commands below the
    // separator remain.
    const QStringList empty{u"No Recents"_s, u"---"_s, u"Manage Recents…"_s, u"Make This the Default Site"_s};
    QCOMPARE(texts(toolbarRecents(*window)->actions()), empty);
    QCOMPARE(texts(locationRecents(*window)->actions()), empty);

    window->pickRecent(u"Calgary"_s);
    window->pickRecent(u"Sydney"_s);
    // Unknown keys are skipped, not shown.
    window->pickRecent(u"NoSuchSite"_s);
    // Picking Calgary again moves it to the front instead of adding a second row: Calgary, then
    // Sydney before Calgary, then Calgary before Sydney. The menus must therefore list two sites,
    // newest first.
    window->pickRecent(u"Calgary"_s);
    const QStringList listed{u"Calgary, Alberta"_s, u"Sydney, New South Wales"_s, u"---"_s,
                             u"Manage Recents…"_s, u"Make This the Default Site"_s};
    QCOMPARE(texts(toolbarRecents(*window)->actions()), listed);
    QCOMPARE(texts(locationRecents(*window)->actions()), listed);
    // The check mark belongs to the site the window shows, which is the one picked last.
    QCOMPARE(checkedItems(toolbarRecents(*window)), QStringList{u"Calgary, Alberta"_s});
    QCOMPARE(checkedItems(locationRecents(*window)), QStringList{u"Calgary, Alberta"_s});

    // Choosing an entry switches the window to it, from either menu.
    toolbarRecents(*window)->actions().at(1)->trigger();
    QCOMPARE(window->windowSiteKey(), u"Sydney"_s);
    QCOMPARE(checkedItems(locationRecents(*window)), QStringList{u"Sydney, New South Wales"_s});
    // Index 1 is used again but now means another site. Choosing Sydney moved it to the front, so
    // Calgary has become the second row.
    locationRecents(*window)->actions().at(1)->trigger();
    QCOMPARE(window->windowSiteKey(), u"Calgary"_s);
}

void TestChartWindowMenus::recentsMenusCanMakeTheDefaultAndManage()
{
    const auto window = m_fixture.open({u"Calgary"_s, false});

    FIND_ACTION(makeDefault, window.get(), u"makeDefaultAction"_s);
    // Both menus end with the same action object, so triggering it once is enough to test it for
    // both.
    QCOMPARE(toolbarRecents(*window)->actions().last(), makeDefault);
    QCOMPARE(locationRecents(*window)->actions().last(), makeDefault);
    makeDefault->trigger();
    // Read from the shared settings and not from the window, because the default has to be stored
    // outside the window that sets it.
    QCOMPARE(sharedSiteKey(*AppGroup::defaults()), u"Calgary"_s);

    // Each menu has its own "Manage Recents…" action, found among that menu's children, so both
    // are triggered and two openings are expected in the record.
    for (QMenu* menu : {toolbarRecents(*window), locationRecents(*window)}) {
        QAction* manage = menu->findChild<QAction*>(u"recentsManageAction"_s);
        QVERIFY(manage);
        manage->trigger();
    }
    QCOMPARE(m_fixture.openedWindows(), (QList<WindowId>{WindowId::recents, WindowId::recents}));
}

void TestChartWindowMenus::recentsRowsWithoutAChartWindowOnlyManage()
{
    // A default-constructed ChartActions stands for having no chart window. The rows that need
    // one, the sites and the default command, are then left out together with their separator.
    const ChartActions noChartWindow;
    QMenu menu;
    ChartMenus::fillRecentsRows(&menu, noChartWindow, &m_fixture.actions());
    QCOMPARE(texts(menu.actions()), QStringList{u"Manage Recents…"_s});
    menu.actions().first()->trigger();
    QCOMPARE(m_fixture.openedWindows(), QList<WindowId>{WindowId::recents});
}

void TestChartWindowMenus::chooseSiteFromTheMenuOpensTheSheet()
{
    const auto window = m_fixture.open();
    FIND_ACTION(chooseSite, window.get(), u"locationEditAction"_s);
    QCOMPARE(plainTitle(chooseSite->text()), u"Choose Site…"_s);
    chooseSite->trigger();
    QTRY_VERIFY(window->showsSitePicker());
    QVERIFY(window->findChild<SitePickerSheet*>()->isVisible());
    // Accepting closes the sheet as a user would. It has to be gone before the pin is tried, or
    // the last check would pass on the sheet that the menu item opened.
    window->findChild<SitePickerSheet*>()->accept();
    QTRY_VERIFY(!window->showsSitePicker());

    FIND_ACTION(pin, window.get(), u"chooseSiteAction"_s);
    pin->trigger();
    QTRY_VERIFY(window->showsSitePicker());
}

void TestChartWindowMenus::shortcutActsOnTheActiveWindowOnly()
{
    const auto first = m_fixture.open();
    const auto second = m_fixture.open();
    QTRY_VERIFY(!second->model().image().isNull());
    // The window opened last is not assumed to be in front. Shortcuts go to the active window, so
    // activation is requested and awaited before any key is sent.
    second->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(second.get()));

    QTest::keyClick(second.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(second->reloadCount(), 1);
    // Both windows define the same shortcuts, so the untouched counter is as important as the
    // changed one. The load made on opening is not part of this count.
    QCOMPARE(first->reloadCount(), 0);

    QTest::keyClick(second.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(second->showsKey());
    QVERIFY(!first->showsKey());

    // The roles are swapped to show that the keys follow activation and not the order in which the
    // windows were opened. The second window's count must stay at 1.
    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first.get()));
    QTest::keyClick(first.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(first->reloadCount(), 1);
    QCOMPARE(second->reloadCount(), 1);
}

// Supplies main() for this test program. The moc output included after it is needed because the
// class is declared in this source file.
QTEST_MAIN(TestChartWindowMenus)
#include "tst_chartwindowmenus.moc"
