#include "Nightcast_Monitor/application/ApplicationIcon.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

QIcon applicationIcon()
{
    return QIcon::fromTheme(u"com.larkspur.NightcastMonitor"_s,
                            QIcon(u":/nightcast-monitor/com.larkspur.NightcastMonitor.svg"_s));
}

} // namespace NightcastMonitor
