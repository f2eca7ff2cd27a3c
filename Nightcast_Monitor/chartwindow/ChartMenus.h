#pragma once

#include "Nightcast_Monitor/chartwindow/ChartMenuActions.h"
#include "Nightcast_Monitor/chartwindow/ChartWindowHost.h"

#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QMenuBar;

namespace OwlcrestUI {
class LocationCommands;
} // namespace OwlcrestUI

namespace NightcastMonitor {

class ChartActions;
struct ChartCommands;

// The menu bar a window shows: the application's File menu, Edit and View with the chart items and the
// application's, Location, and the shell's Help menu with "About Nightcast Monitor" last.
namespace ChartMenus {

// The name the Help menu, the About window and the splash show.
QString appName();

// Opens one of the application's windows by its identifier.
using OpenWindow = std::function<void(const QString& id)>;

// The Location menu's recents rows for the chart actions in front: the window's recents, "Manage
// Recents…" and "Make This the Default Site" (`makeDefault`, one of those actions); without a chart
// window only "Manage Recents…", which opens the recents window.
void fillRecentsRows(QMenu* menu, const ChartActions& chart, const OpenWindow& openWindow);

// Fills `menuBar` with the host's and `chart`'s items, the Location menu (returned, to be given the
// location actions of the window) and the Help menu, each title and item with its own mnemonic, and gives
// the bar's window F10 to open the first menu.
OwlcrestUI::LocationCommands* build(QMenuBar* menuBar, const ChartCommands& commands, ChartActions* chart,
                                    const ChartWindowHost& host);

} // namespace ChartMenus

} // namespace NightcastMonitor
