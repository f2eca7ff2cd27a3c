/*
 * Carries a location request from the user's click to a nearest site or an error text. locate()
 * either resolves a stored manual position at once or asks the manager, whose answers come back
 * through the delegate methods and are queued to the GUI thread. Each path ends in setState, the
 * one place where m_state changes and stateChanged is emitted.
 */
#include "Nightcast_Monitor/siteselection/NearestSiteFinder.h"

#include "NightcastKit/catalog/Geo.h"
#include "NightcastKit/sites/ManualPosition.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/settings/SharedSettings.h"

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// notDetermined does not count as off, since the user can still be asked.
bool accessIsOff(AuthorizationStatus status)
{
    return status == AuthorizationStatus::restricted || status == AuthorizationStatus::denied;
}

} // namespace

NearestSiteFinder::NearestSiteFinder(QObject* parent)
    : NearestSiteFinder(makeLocationManager(), Catalog(), parent)
{
    // The empty catalog only satisfies the delegated constructor. Clearing it makes resolve()
    // fetch the store's catalog at each request.
    m_catalog.reset();
}

NearestSiteFinder::NearestSiteFinder(Catalog catalog, QObject* parent)
    : NearestSiteFinder(makeLocationManager(), std::move(catalog), parent)
{}

NearestSiteFinder::NearestSiteFinder(std::unique_ptr<LocationManager> manager, Catalog catalog,
                                     QObject* parent)
    : QObject(parent)
    , m_catalog(std::move(catalog))
    , m_manager(std::move(manager))
{
    m_manager->setDelegate(this);
    m_manager->setDesiredAccuracy(LocationAccuracy::kilometer);
}

NearestSiteFinder::~NearestSiteFinder()
{
    // The manager holds a bare pointer to this object and is destroyed only after this body, so it
    // is detached first.
    m_manager->setDelegate(nullptr);
}

QString NearestSiteFinder::accessOffText()
{
    return tr("Location access is off for Nightcast Monitor. Turn it on in your desktop's location "
              "privacy settings.");
}

QString NearestSiteFinder::noLocatedSiteText()
{
    return tr("No chart with a known position was found.");
}

QString NearestSiteFinder::otherFailurePrefix()
{
    return tr("Your location could not be determined. ");
}

void NearestSiteFinder::locate()
{
    // Set before anything is requested, because authorizationChanged ignores answers unless the
    // state is locating.
    setState(State::locating());
    // A position the user set stands in for the location service, which may not exist here at all.
    if (const auto position = ManualPosition::stored(*AppGroup::standardStore())) {
        resolve(position->latitude, position->longitude);
        return;
    }
    const AuthorizationStatus status = m_manager->authorizationStatus();
    if (accessIsOff(status)) {
        setState(State::failed(accessOffText()));
    } else if (status == AuthorizationStatus::notDetermined) {
        // No fix is requested yet; authorizationChanged does that once access is granted.
        m_manager->requestWhenInUseAuthorization();
    } else {
        m_manager->requestLocation();
    }
}

// The delegate operations may run on any thread: each takes what it needs from its arguments and posts
// the rest to the GUI thread, where the last task to run decides the state.

void NearestSiteFinder::locationManagerDidChangeAuthorization(LocationManager& manager)
{
    // The status is read on the calling thread and only its value is posted. With this object as
    // context, Qt drops the queued call if the finder is destroyed first.
    const AuthorizationStatus status = manager.authorizationStatus();
    QMetaObject::invokeMethod(
        this, [this, status] { authorizationChanged(status); }, Qt::QueuedConnection);
}

void NearestSiteFinder::locationManagerDidUpdateLocations(LocationManager&, const QList<Location>& locations)
{
    // An empty update leaves the state as it was.
    if (locations.isEmpty())
        return;
    const Location latest = locations.last();
    QMetaObject::invokeMethod(
        this, [this, latest] { resolve(latest.latitude, latest.longitude); }, Qt::QueuedConnection);
}

void NearestSiteFinder::locationManagerDidFailWithError(LocationManager&, const LocationError& error)
{
    // The text is built here because the error reference must not be kept for the queued call. The
    // prefix ends in a space, so the description follows it directly.
    const QString text =
        error.isDenied() ? accessOffText() : otherFailurePrefix() + error.localizedDescription;
    QMetaObject::invokeMethod(
        this, [this, text] { setState(State::failed(text)); }, Qt::QueuedConnection);
}

void NearestSiteFinder::authorizationChanged(AuthorizationStatus status)
{
    // The service also reports the status when nobody asked (at start, or when the user changes the
    // setting); only a running request cares.
    if (!m_state.isLocating())
        return;
    // A status that is still notDetermined matches neither branch, and the request keeps waiting.
    if (accessIsOff(status))
        setState(State::failed(accessOffText()));
    else if (status != AuthorizationStatus::notDetermined)
        m_manager->requestLocation();
}

void NearestSiteFinder::resolve(double latitude, double longitude)
{
    // Asks for one site only, so the list is either empty or holds the answer.
    const QList<NearbySite> nearest =
        (m_catalog ? *m_catalog : OwnSitesStore::catalog()).nearest(latitude, longitude, 1);
    if (nearest.isEmpty()) {
        setState(State::failed(noLocatedSiteText()));
        return;
    }
    const NearbySite& site = nearest.first();
    // The site's country is what the shared units preference is resolved against.
    const Units units = sharedUnitsPreference(*AppGroup::defaults()).resolved(site.location.country);
    const QString message =
        tr("%1, %2 away").arg(site.location.displayName(), Geo::format(site.distanceKm, units));
    setState(State::found(site.location.site.key, message));
}

void NearestSiteFinder::setState(State state)
{
    // Equal states are not announced, so calling locate() twice while waiting signals once.
    // Finding the same site again is still announced, because locating came in between.
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged(m_state);
}

} // namespace NightcastMonitor
