/*
 * Turns a request for the current position into one delegate call, with either a location or an
 * error. requestLocation gets a source from the factory, stores it in m_source and waits for its
 * position or error signal. Both endings go through dropSource and then queue the delegate call on
 * the event loop. m_source also serves as the busy flag, so clearing it is what allows the next
 * request to start. The desired accuracy must be set before a request, because it is read only
 * while the new source is being configured.
 */
#include "Nightcast_Monitor/siteselection/QtLocationManager.h"

#include "NightcastKit/AppIdentity.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

LocationError serviceError(int code, const QString& description)
{
    return LocationError{LocationError::Domain::locationService, code, description};
}

// Only a refused access becomes denied; the other cases share locationUnknown and differ in their
// text alone. The switch has no default, so a compiler can warn when an enumerator is not handled,
// and the return after it covers the cases that break.
LocationError errorFor(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return serviceError(LocationError::denied,
                            QtLocationManager::tr("Access to the location service was denied."));
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return serviceError(LocationError::locationUnknown,
                            QtLocationManager::tr("The location service did not report a position in time."));
    case QGeoPositionInfoSource::ClosedError:
        return serviceError(LocationError::locationUnknown,
                            QtLocationManager::tr("The location service closed the connection."));
    case QGeoPositionInfoSource::UnknownSourceError:
    case QGeoPositionInfoSource::NoError:
        break;
    }
    return serviceError(LocationError::locationUnknown,
                        QtLocationManager::tr("The location service reported an unknown error."));
}

} // namespace

QtLocationManager::QtLocationManager(QObject* parent)
    : QtLocationManager(&QtLocationManager::createConfiguredSource, defaultTimeout, parent)
{}

QtLocationManager::QtLocationManager(SourceFactory sourceFactory, std::chrono::milliseconds timeout,
                                     QObject* parent)
    : QObject(parent)
    , m_sourceFactory(std::move(sourceFactory))
    , m_timeout(timeout)
{}

// Disconnects a source that is still working, so that it cannot call the finish methods while the
// manager is being torn down.
QtLocationManager::~QtLocationManager()
{
    dropSource();
}

QGeoPositionInfoSource* QtLocationManager::createConfiguredSource(QObject* parent, QString& whyNot)
{
    // An unset variable and one set to nothing both read as empty here, and both select the
    // desktop's default source.
    const QString configured = qEnvironmentVariable("NIGHTCAST_POSITION_SOURCE");
    if (configured.isEmpty()) {
        // GeoClue asks the desktop about the application named by its desktop file.
        QString desktopId = QGuiApplication::desktopFileName();
        if (desktopId.isEmpty())
            desktopId = NightcastKit::AppIdentity::desktopId;
        QGeoPositionInfoSource* source =
            QGeoPositionInfoSource::createDefaultSource({{u"desktopId"_s, desktopId}}, parent);
        // Qt's GeoClue plugin is there whenever the positioning plugins are, GeoClue itself often not
        // (the package only suggests it); the plugin would then report a missing service as access
        // denied, which sends the user looking in the wrong place.
        if (source && source->sourceName() == u"geoclue2"_s && !isGeoClueReachable()) {
            // Deleted at once rather than later: nothing is connected to this source yet. The null
            // then leads to the same message as when no source could be created.
            delete source;
            source = nullptr;
        }
        if (!source)
            whyNot =
                QtLocationManager::tr("No location service is available on this computer. Install GeoClue "
                                      "(the package geoclue-2.0), or set your position in Settings.");
        return source;
    }

    // The match is case-sensitive and covers the start only. "nmea:/tmp/track.txt" loses its
    // five-character prefix and leaves "/tmp/track.txt", while "gpsd" is refused with a message.
    const QLatin1StringView nmeaPrefix("nmea:");
    if (!configured.startsWith(nmeaPrefix)) {
        whyNot = QtLocationManager::tr("The position source \"%1\" is not supported.").arg(configured);
        return nullptr;
    }
    const QString file = configured.mid(nmeaPrefix.size());
    QGeoPositionInfoSource* source =
        QGeoPositionInfoSource::createSource(u"nmea"_s, {{u"nmea.source"_s, file}}, parent);
    if (!source)
        whyNot = QtLocationManager::tr("The position file %1 could not be opened.")
                     .arg(QFileInfo(file).absoluteFilePath());
    return source;
}

// A service that is not running still counts when the bus can start it on demand, hence the second
// lookup. Without a bus interface the answer is false and neither lookup is made.
bool QtLocationManager::isGeoClueReachable()
{
    const QString service = u"org.freedesktop.GeoClue2"_s;
    const QDBusConnectionInterface* bus = QDBusConnection::systemBus().interface();
    return bus && (bus->isServiceRegistered(service).value() ||
                   bus->activatableServiceNames().value().contains(service));
}

AuthorizationStatus QtLocationManager::authorizationStatus() const
{
    return AuthorizationStatus::authorizedWhenInUse;
}

// Takes effect with the next request; a source already running keeps the methods it was given. At
// the initial 0.0 the kilometre test in requestLocation fails, so all positioning methods are
// allowed.
void QtLocationManager::setDesiredAccuracy(double metres)
{
    m_desiredAccuracy = metres;
}

void QtLocationManager::requestWhenInUseAuthorization()
{
    // Asks the user nothing, as the status is constant; it only sends the notification, after this
    // call has returned. With this as the context object, the timer's call is dropped if the
    // manager is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (LocationManagerDelegate* target = delegate())
            target->locationManagerDidChangeAuthorization(*this);
    });
}

void QtLocationManager::requestLocation()
{
    // One fix answers every request made while it is outstanding.
    if (m_source)
        return;

    QString whyNot;
    QGeoPositionInfoSource* source = m_sourceFactory(this, whyNot);
    if (!source) {
        // m_source is still null here, so the failure leaves the manager free to try again on the
        // next request.
        finishWithError(serviceError(LocationError::locationUnknown, whyNot));
        return;
    }
    // Stored before the update is requested, because a source may answer from inside requestUpdate
    // and dropSource must then find it here. The connections below precede the request for the
    // same reason.
    m_source = source;
    // A coarse fix is all a nearest-site search needs; GeoClue then asks for city-level accuracy only.
    source->setPreferredPositioningMethods(m_desiredAccuracy >= LocationAccuracy::kilometer
                                               ? QGeoPositionInfoSource::NonSatellitePositioningMethods
                                               : QGeoPositionInfoSource::AllPositioningMethods);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, &QtLocationManager::finishWithLocation);
    connect(source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { finishWithError(errorFor(error)); });
    // Must stay the last step: after a source that answers at once, m_source is already null and
    // the source is waiting to be deleted.
    source->requestUpdate(int(m_timeout.count()));
}

void QtLocationManager::finishWithLocation(const QGeoPositionInfo& info)
{
    // Ends the request before the position is checked, so an invalid one releases the source too.
    // Since info comes from the source's signal, it matters that dropSource defers the deletion:
    // info is still read below.
    dropSource();
    const QGeoCoordinate coordinate = info.coordinate();
    if (!info.isValid() || !coordinate.isValid()) {
        finishWithError(
            serviceError(LocationError::locationUnknown,
                         QtLocationManager::tr("The location service reported an invalid position.")));
        return;
    }
    const QList<Location> locations{Location{coordinate.latitude(), coordinate.longitude()}};
    // Answers are delivered from the event loop, never from inside the request call, even when a source
    // reports at once (the NMEA plugin does when replaying a file).
    QTimer::singleShot(0, this, [this, locations] {
        if (LocationManagerDelegate* target = delegate())
            target->locationManagerDidUpdateLocations(*this, locations);
    });
}

// Also the way out for an invalid position, where the source has already been dropped and the
// second dropSource does nothing. The error moves into the queued call because it has to outlive
// this one.
void QtLocationManager::finishWithError(LocationError error)
{
    dropSource();
    QTimer::singleShot(0, this, [this, error = std::move(error)] {
        if (LocationManagerDelegate* target = delegate())
            target->locationManagerDidFailWithError(*this, error);
    });
}

// Clearing m_source first lets a new request begin before the old source is really deleted. The
// disconnect keeps any further signal of the old source from ending that new request.
void QtLocationManager::dropSource()
{
    if (QGeoPositionInfoSource* source = m_source.data()) {
        m_source = nullptr;
        source->disconnect(this);
        // Usually called from inside one of the source's own signals.
        source->deleteLater();
    }
}

} // namespace NightcastMonitor
