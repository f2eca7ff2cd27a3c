#pragma once

#include <QSizeF>
#include <optional>

namespace NightcastMonitor::RememberedChartSize {

// The size of the last chart shown, as the next window to open should take it: the one waiting to be
// written when there is one, else what "lastChartSize" in the application's store holds (unchecked).
// GUI thread only, as is everything here.
QSizeF current();

// A chart of this size was shown. Its write to the store waits while a window holds writes (it has not
// painted its first chart yet), so nothing reaches the disk between a chart's arrival and its first frame;
// then it is written, with the file's sync, on the thread pool. Nothing when the size is the current one.
void remember(QSizeF pixels);

// A window that is still to paint its first chart holds writes back until it releases them; every hold is
// released once (after that paint, or when the window goes without one).
void hold();
void release();

// Writes what waits now, holds or not, and waits for a write under way: for the end of the process, and
// for tests that read the file. False when the store reported a failed write.
bool flush();

// The size waiting to be written, if any (for tests).
std::optional<QSizeF> pending();

} // namespace NightcastMonitor::RememberedChartSize
