/*
 * Puts together a chart window's menu bar and the recents rows inside its Location menu. build
 * hands the item lists of one ChartActions to the shared builders in menu-bar order and passes
 * addLocationMenu a callback, through which fillRecentsRows reads whichever chart actions are
 * current when it is called.
 */
#include "Nightcast_Monitor/chartwindow/ChartMenus.h"

#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "Nightcast_Monitor/commands/MenuBuilders.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace NightcastMonitor::ChartMenus {

void fillRecentsRows(QMenu* menu, const ChartActions& chart, const AppActions* app)
{
    if (const auto& actions = chart.chart()) {
        const OwlcrestUI::RecentsMenuContent content{
            .items = actions->recents,
            .manage = actions->manageRecents,
            .extra = [makeDefault = chart.makeDefault()](QMenu* into) { into->addAction(makeDefault); },
        };
        content.addTo(menu);
        return;
    }
    MenuBuilders::addManageRecents(menu, app);
}

OwlcrestUI::LocationCommands* build(QMenuBar* menuBar, const LocationCommandTable& location,
                                    ChartActions* chart, const AppActions* app)
{
    MenuBuilders::addFileMenu(menuBar, app, chart->fileItems());
    MenuBuilders::addEditMenu(menuBar, chart->editItems(), app);
    MenuBuilders::addViewMenu(menuBar, chart->viewItems(), app, MenuBuilders::Zoom::shown);
    // The callback keeps the raw chart and app pointers, so both must stay alive for as long as
    // the menu can still ask for its rows.
    OwlcrestUI::LocationCommands* menu = MenuBuilders::addLocationMenu(
        menuBar, location, [chart, app](QMenu* rows) { fillRecentsRows(rows, *chart, app); }, app);
    MenuBuilders::addHelpMenu(menuBar, app);
    MenuBuilders::finish(menuBar);
    return menu;
}

} // namespace NightcastMonitor::ChartMenus
