#pragma once

class QMenu;
class QMenuBar;

namespace OwlcrestUI {
class LocationCommands;
} // namespace OwlcrestUI

namespace NightcastMonitor {

class AppActions;
class ChartActions;
struct LocationCommandTable;

// A chart window's menu bar, from the builders every window's menus are made with (MenuBuilders): File,
// Edit and View with the chart items and the application's, Location with the window's recents, and Help.
namespace ChartMenus {

// The Location menu's recents rows for the chart actions in front: the window's recents, "Manage
// Recents…" and "Make This the Default Site" (`makeDefault`, one of those actions); without a chart
// window only "Manage Recents…", which opens the recents window.
void fillRecentsRows(QMenu* menu, const ChartActions& chart, const AppActions* app);

// Fills `menuBar` and returns the Location menu, to be given the location actions of the window.
OwlcrestUI::LocationCommands* build(QMenuBar* menuBar, const LocationCommandTable& location,
                                    ChartActions* chart, const AppActions* app);

} // namespace ChartMenus

} // namespace NightcastMonitor
