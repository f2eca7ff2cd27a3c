/*
 * Stands in for the location service in tests. Each simulated answer is a direct call to the
 * delegate, made inside the test's own call, and nothing is reported when no delegate is set.
 */
#include "tests/support/FakeLocationManager.h"

using namespace NightcastMonitor;

namespace NightcastTest {

FakeLocationManager::FakeLocationManager(AuthorizationStatus status)
    : m_status(status)
{}

void FakeLocationManager::changeAuthorization(AuthorizationStatus status)
{
    // Stored before the delegate is told, so a delegate that asks for authorizationStatus() in its
    // callback gets the new value.
    m_status = status;
    if (LocationManagerDelegate* target = delegate())
        target->locationManagerDidChangeAuthorization(*this);
}

void FakeLocationManager::deliverLocations(const QList<Location>& locations)
{
    if (LocationManagerDelegate* target = delegate())
        target->locationManagerDidUpdateLocations(*this, locations);
}

void FakeLocationManager::fail(const LocationError& error)
{
    if (LocationManagerDelegate* target = delegate())
        target->locationManagerDidFailWithError(*this, error);
}

FakeLocationManagerInstaller::FakeLocationManagerInstaller(AuthorizationStatus status)
{
    // The factory holds a plain pointer to this installer, which removes the factory before it goes.
    m_previous = setLocationManagerFactory([this, status] {
        auto manager = std::make_unique<FakeLocationManager>(status);
        // Whoever calls the factory owns the manager, so this pointer is good only while that
        // caller keeps it.
        m_latest = manager.get();
        ++m_created;
        return std::unique_ptr<LocationManager>(std::move(manager));
    });
}

FakeLocationManagerInstaller::~FakeLocationManagerInstaller()
{
    setLocationManagerFactory(std::move(m_previous));
}

} // namespace NightcastTest
