#include "NightcastMonitorWidget/WidgetIcon.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

QIcon widgetIcon()
{
    return QIcon::fromTheme(u"com.larkspur.NightcastMonitor.Widget"_s,
                            QIcon(u":/nightcast-widget/com.larkspur.NightcastMonitor.Widget.svg"_s));
}

} // namespace NightcastMonitorWidget
