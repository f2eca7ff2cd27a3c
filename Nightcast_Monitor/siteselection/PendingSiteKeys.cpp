/*
 * Keeps a process-wide, first-in first-out queue of site keys in a function-local static list.
 */
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"

namespace NightcastMonitor {

QStringList& pendingSiteKeys()
{
    static QStringList keys;
    return keys;
}

QString takePendingSiteKey()
{
    QStringList& keys = pendingSiteKeys();
    return keys.isEmpty() ? QString() : keys.takeFirst();
}

} // namespace NightcastMonitor
