#pragma once

#include "Nightcast_Monitor/commands/WindowId.h"

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace OwlcrestUI {
class LocationCommands;
} // namespace OwlcrestUI

namespace NightcastMonitor {

class AppActions;
struct LocationCommandTable;

// The menus every window's menu bar is built from, in this order: File, Edit, View, Location, Help. A
// window adds its own items to Edit and View and its recents rows to Location; the application's items
// (`app`, null for a window built without them) and the titles are the same in every window. Built
// without the application's items a window has no File menu, no Settings item, no night vision, no zoom
// and no own-site items.
namespace MenuBuilders {

// The name the Help menu, the About window and the splash show.
QString appName();

// New Window, New Overview Window, the window's own items (`own`, between separators), Close Window, then
// Quit; without the application's items only the window's own, and no menu without either.
QMenu* addFileMenu(QMenuBar* menuBar, const AppActions* app, const QList<QAction*>& own = {});
// The window's own items, then Settings….
QMenu* addEditMenu(QMenuBar* menuBar, const QList<QAction*>& own, const AppActions* app);
// The window's own items, the Appearance submenu and Night Vision, and for a window that zooms the zoom
// items.
enum class Zoom
{
    shown,
    none,
};
QMenu* addViewMenu(QMenuBar* menuBar, const QList<QAction*>& own, const AppActions* app, Zoom zoom);
// The shell's Location menu, titled from `commands`: its two items act through the location actions the
// window gives it later (none: both stay disabled), its recents submenu is filled by `recentsRows` each
// time it opens, and the own-site items follow.
OwlcrestUI::LocationCommands* addLocationMenu(QMenuBar* menuBar, const LocationCommandTable& commands,
                                              std::function<void(QMenu*)> recentsRows, const AppActions* app);
// The shell's Help menu, with "About Nightcast Monitor" last.
QMenu* addHelpMenu(QMenuBar* menuBar, const AppActions* app);
// The recents rows of a window that shows no chart of its own: "Manage Recents…" alone.
void addManageRecents(QMenu* menu, const AppActions* app);
// Gives the titles that have none a mnemonic and the bar's window F10 to open the first menu; after the
// last menu.
void finish(QMenuBar* menuBar);

} // namespace MenuBuilders

} // namespace NightcastMonitor
