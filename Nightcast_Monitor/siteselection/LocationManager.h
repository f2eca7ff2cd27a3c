#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace NightcastMonitor {

// The location service's answer to "may this application know where the user is?". The numbers are
// the ones the finder's rules are written in.
enum class AuthorizationStatus
{
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

// One position fix, in decimal degrees, north and east positive.
struct Location
{
    double latitude = 0.0;
    double longitude = 0.0;

    bool operator==(const Location&) const = default;
};

// A failed request. Errors raised by the location service itself carry the `locationService` domain
// and one of its codes; anything else that can go wrong on the way is in the `other` domain.
struct LocationError
{
    enum class Domain
    {
        locationService,
        other,
    };

    // Codes of the location-service domain.
    static constexpr int locationUnknown = 0;
    static constexpr int denied = 1;

    Domain domain = Domain::locationService;
    int code = locationUnknown;
    QString localizedDescription;

    bool isDenied() const { return domain == Domain::locationService && code == denied; }

    bool operator==(const LocationError&) const = default;
};

// Accuracy levels for `LocationManager::setDesiredAccuracy`, in metres.
namespace LocationAccuracy {
inline constexpr double kilometer = 1000.0;
} // namespace LocationAccuracy

class LocationManager;

// Receives a manager's answers. A manager may call these on any thread; a delegate reads what it needs
// from the arguments at once and must not keep the references.
class LocationManagerDelegate
{
public:
    virtual ~LocationManagerDelegate() = default;

    virtual void locationManagerDidChangeAuthorization(LocationManager& manager) = 0;
    virtual void locationManagerDidUpdateLocations(LocationManager& manager,
                                                   const QList<Location>& locations) = 0;
    virtual void locationManagerDidFailWithError(LocationManager& manager, const LocationError& error) = 0;
};

// A source of single position fixes with an authorization step in front of it. Requests are answered
// later through the delegate, never by a return value.
class LocationManager
{
public:
    virtual ~LocationManager() = default;

    // The delegate is not owned; it must outlive the manager or be reset first.
    void setDelegate(LocationManagerDelegate* delegate) { m_delegate = delegate; }
    LocationManagerDelegate* delegate() const { return m_delegate; }

    virtual AuthorizationStatus authorizationStatus() const = 0;
    virtual void setDesiredAccuracy(double metres) = 0;
    // Asks the user (or the desktop) for access; the answer arrives as an authorization change.
    virtual void requestWhenInUseAuthorization() = 0;
    // Asks for one position fix; it arrives as an update or a failure.
    virtual void requestLocation() = 0;

private:
    LocationManagerDelegate* m_delegate = nullptr;
};

using LocationManagerFactory = std::function<std::unique_ptr<LocationManager>()>;

// The manager a new finder gets: the Qt Positioning one unless a factory has been installed. Tests install
// one that hands out fakes, so windows built deep inside the application locate through them.
std::unique_ptr<LocationManager> makeLocationManager();

// Installs a factory (an empty one restores the default) and returns the one it replaces.
LocationManagerFactory setLocationManagerFactory(LocationManagerFactory factory);

} // namespace NightcastMonitor
