/*
 * Looks the icon up in the desktop's theme by the application's desktop id, with an embedded SVG
 * as the fallback.
 */
#include "Nightcast_Monitor/application/ApplicationIcon.h"

#include "NightcastKit/AppIdentity.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

QIcon applicationIcon()
{
    return QIcon::fromTheme(NightcastKit::AppIdentity::desktopId,
                            QIcon(u":/nightcast-monitor/com.larkspur.NightcastMonitor.svg"_s));
}

} // namespace NightcastMonitor
