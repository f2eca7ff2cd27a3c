#pragma once

#include <QByteArray>

class QWidget;

// Where a window stood and how large it was, in logical pixels, for the window record. QWidget's own
// saveGeometry() keeps the screen's width at the time and its restoreGeometry() refuses, or misreads, a
// record once the desktop's scale has changed (QT_SCALE_FACTOR, a HiDPI setting): a window from a run at
// scale 1 came back at another logical size at scale 2. Logical sizes mean the same at any scale.
namespace NightcastMonitor::WindowGeometry {

// The window's frame position, its content size (its normal ones while maximised or full screen), its
// screen and whether it is maximised or full screen.
QByteArray save(const QWidget* window);

// Applies a record made by save(): the same logical size and position, moved onto a screen that exists
// now (the one it was on, when it still does) when it would be lost off every screen. A record from an
// earlier version (QWidget::saveGeometry) goes to QWidget::restoreGeometry, as it always did. False when the
// record reads as neither.
bool restore(QWidget* window, const QByteArray& record);

} // namespace NightcastMonitor::WindowGeometry
