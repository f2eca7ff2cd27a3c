#pragma once

#include <QSize>
#include <optional>

class QWidget;

namespace NightcastMonitor::X11SizeHints {

// What the window manager is told about a window's proportions: the aspect ratio (one fixed ratio, so
// minimum and maximum are the same) applies to the window's size minus the base size.
struct AspectHint
{
    QSize aspect;
    QSize base;

    friend bool operator==(const AspectHint&, const AspectHint&) = default;
};

// Whether the application runs on an X server; everywhere else the functions below do nothing.
bool isAvailable();

// Puts the aspect ratio and base size into the window's WM_NORMAL_HINTS, keeping everything else Qt
// wrote there (minimum size, position flags). Qt rewrites the whole property whenever it changes the
// window's geometry or size limits, without the aspect, so this has to be said again after each of
// those. The base size is in logical pixels and is written in device pixels. Returns whether the property
// was written.
bool setAspect(QWidget* window, const AspectHint& hint);

// The aspect ratio and base size in the window's WM_NORMAL_HINTS, or none when it holds no aspect. The
// base size given to setAspect() is in logical pixels; the one read back is the window manager's, in
// device pixels.
std::optional<AspectHint> aspect(QWidget* window);

} // namespace NightcastMonitor::X11SizeHints
