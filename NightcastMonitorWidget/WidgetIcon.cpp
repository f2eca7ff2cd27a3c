/*
 * Looks the icon up in the theme under the widget's desktop id, handing Qt the bundled SVG as
 * fallback.
 */
#include "NightcastMonitorWidget/WidgetIcon.h"

#include "NightcastKit/AppIdentity.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

QIcon widgetIcon()
{
    return QIcon::fromTheme(NightcastKit::AppIdentity::widgetDesktopId,
                            QIcon(u":/nightcast-widget/com.larkspur.NightcastMonitor.Widget.svg"_s));
}

} // namespace NightcastMonitorWidget
