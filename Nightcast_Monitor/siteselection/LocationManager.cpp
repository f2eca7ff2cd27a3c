/*
 * Keeps one process-wide factory slot that decides which LocationManager callers get; while the
 * slot is empty they get a QtLocationManager.
 */
#include "Nightcast_Monitor/siteselection/LocationManager.h"

#include "Nightcast_Monitor/siteselection/QtLocationManager.h"

namespace NightcastMonitor {

namespace {

LocationManagerFactory& installedFactory()
{
    static LocationManagerFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<LocationManager> makeLocationManager()
{
    if (const LocationManagerFactory& factory = installedFactory())
        return factory();
    return std::make_unique<QtLocationManager>();
}

LocationManagerFactory setLocationManagerFactory(LocationManagerFactory factory)
{
    // Handing back the old factory lets a test restore it afterwards with a second call.
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace NightcastMonitor
