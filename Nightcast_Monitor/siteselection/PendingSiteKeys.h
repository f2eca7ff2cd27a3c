#pragma once

#include <QString>
#include <QStringList>

namespace NightcastMonitor {

// Site keys waiting for a newly opened chart window, oldest first. The recents window appends a key and
// then opens a window; that window takes the first key when its content appears. GUI thread only.
QStringList& pendingSiteKeys();

// Removes and returns the oldest pending key, or an empty string when none is waiting.
QString takePendingSiteKey();

} // namespace NightcastMonitor
