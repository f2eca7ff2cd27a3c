#pragma once

class QPoint;
class QWindow;

namespace NightcastMonitorWidget::DesktopWindowHints {

// Asks the window manager to keep `window` off the taskbar and the pager and to show it on every
// workspace. Only X11 has hints for that; elsewhere nothing happens. Call before the window is first
// shown: the window manager reads the hints when it maps the window, and Qt keeps them when it adds its
// own.
void keepOnDesktop(QWindow* window);

// Hands a drag of `window` that began with the left button pressed at `pressedAt` (global, in Qt's
// coordinates) to an X window manager, which moves the window from there as the pointer goes. Qt's own
// system move starts from where the pointer is when it is asked, which leaves the window behind the
// pointer by the drag threshold. False where there is no X window manager that moves windows so.
bool startMove(QWindow* window, const QPoint& pressedAt);

} // namespace NightcastMonitorWidget::DesktopWindowHints
