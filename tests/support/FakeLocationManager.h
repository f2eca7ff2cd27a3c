#pragma once

#include "Nightcast_Monitor/siteselection/LocationManager.h"

namespace NightcastTest {

// A location manager driven by the test: it records what it was asked for and answers only when told to,
// through the same delegate calls the real one makes.
class FakeLocationManager : public NightcastMonitor::LocationManager
{
public:
    explicit FakeLocationManager(NightcastMonitor::AuthorizationStatus status =
                                     NightcastMonitor::AuthorizationStatus::authorizedWhenInUse);

    NightcastMonitor::AuthorizationStatus authorizationStatus() const override { return m_status; }
    void setDesiredAccuracy(double metres) override { m_desiredAccuracy = metres; }
    void requestWhenInUseAuthorization() override { ++m_authorizationRequests; }
    void requestLocation() override { ++m_locationRequests; }

    // Changes the status without telling the delegate, as a setting changed before the manager was asked.
    void setAuthorizationStatus(NightcastMonitor::AuthorizationStatus status) { m_status = status; }
    // The user answers the prompt or changes the setting: the status changes and the delegate hears of it.
    void changeAuthorization(NightcastMonitor::AuthorizationStatus status);
    void deliverLocations(const QList<NightcastMonitor::Location>& locations);
    void deliverLocation(double latitude, double longitude) { deliverLocations({{latitude, longitude}}); }
    void fail(const NightcastMonitor::LocationError& error);

    int authorizationRequests() const { return m_authorizationRequests; }
    int locationRequests() const { return m_locationRequests; }
    double desiredAccuracy() const { return m_desiredAccuracy; }

private:
    NightcastMonitor::AuthorizationStatus m_status;
    double m_desiredAccuracy = -1.0;
    int m_authorizationRequests = 0;
    int m_locationRequests = 0;
};

// Installs a factory handing out fakes for as long as it lives, so code that builds its own finder (a
// window, a picker) locates through a fake; `latest()` is the last one handed out.
class FakeLocationManagerInstaller
{
public:
    explicit FakeLocationManagerInstaller(NightcastMonitor::AuthorizationStatus status =
                                              NightcastMonitor::AuthorizationStatus::authorizedWhenInUse);
    ~FakeLocationManagerInstaller();

    FakeLocationManagerInstaller(const FakeLocationManagerInstaller&) = delete;
    FakeLocationManagerInstaller& operator=(const FakeLocationManagerInstaller&) = delete;

    FakeLocationManager* latest() const { return m_latest; }
    int created() const { return m_created; }

private:
    NightcastMonitor::LocationManagerFactory m_previous;
    FakeLocationManager* m_latest = nullptr;
    int m_created = 0;
};

} // namespace NightcastTest
