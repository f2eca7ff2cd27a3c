#pragma once

#include <QIcon>

namespace NightcastMonitorWidget {

// The widget's icon from the desktop's theme, or the copy built into the program when the theme has none.
QIcon widgetIcon();

} // namespace NightcastMonitorWidget
