#pragma once

#include <QIcon>

namespace NightcastMonitor {

// The application's icon from the desktop's theme, or the copy built into the program when the theme
// has none (an uninstalled build, a theme without hicolor), so no window shows a generic icon.
QIcon applicationIcon();

} // namespace NightcastMonitor
