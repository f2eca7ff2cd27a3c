/*
 * Turns logind's sleep reports on the system bus into resumed(), through one application-wide
 * object that the first instance() call creates and subscribes. Without a bus connection the
 * object still exists, but isWatching() stays false and no signal comes.
 */
#include "NightcastKit/network/SystemResume.h"

#include <QCoreApplication>
#include <QDBusConnection>

using namespace Qt::StringLiterals;

namespace NightcastKit {

SystemResume& SystemResume::instance()
{
    // Parented to the application, so it goes with it.
    static SystemResume* resume = new SystemResume();
    return *resume;
}

SystemResume::SystemResume()
    : QObject(QCoreApplication::instance())
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    m_watching = bus.connect(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                             u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, this,
                             SLOT(prepareForSleep(bool)));
}

void SystemResume::prepareForSleep(bool sleeping)
{
    if (!sleeping)
        emit resumed();
}

} // namespace NightcastKit
