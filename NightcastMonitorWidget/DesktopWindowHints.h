#pragma once

class QWindow;

namespace NightcastMonitorWidget::DesktopWindowHints {

// Asks the window manager to keep `window` off the taskbar and the pager and to show it on every
// workspace. Only X11 has hints for that; elsewhere nothing happens. Call before the window is first
// shown: the window manager reads the hints when it maps the window, and Qt keeps them when it adds its
// own.
void keepOnDesktop(QWindow* window);

} // namespace NightcastMonitorWidget::DesktopWindowHints
