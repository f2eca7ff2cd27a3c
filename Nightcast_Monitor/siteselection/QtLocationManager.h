#pragma once

#include "Nightcast_Monitor/siteselection/LocationManager.h"

#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>
#include <chrono>

namespace NightcastMonitor {

// Locates through Qt Positioning: the desktop's default position source (GeoClue2 on Linux desktops), or,
// when NIGHTCAST_POSITION_SOURCE is "nmea:<file>", Qt's NMEA plugin replaying that file. Each fix request
// gets a fresh source, because a replayed file has nothing left to give a second request.
class QtLocationManager : public QObject, public LocationManager
{
    Q_OBJECT

public:
    // Creates a position source owned by `parent`, or returns null and says why in `whyNot`.
    using SourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent, QString& whyNot)>;

    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    explicit QtLocationManager(QObject* parent = nullptr);
    QtLocationManager(SourceFactory sourceFactory, std::chrono::milliseconds timeout,
                      QObject* parent = nullptr);
    ~QtLocationManager() override;

    // The source that NIGHTCAST_POSITION_SOURCE selects, or the desktop's default.
    static QGeoPositionInfoSource* createConfiguredSource(QObject* parent, QString& whyNot);

    // Whether GeoClue runs, or can be started, on the system bus.
    static bool isGeoClueReachable();

    // Desktops decide about location access when a fix is asked for, not beforehand, so the manager
    // always reports when-in-use access and a refusal arrives as the denied error.
    AuthorizationStatus authorizationStatus() const override;
    void setDesiredAccuracy(double metres) override;
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;

private:
    void finishWithLocation(const QGeoPositionInfo& info);
    void finishWithError(LocationError error);
    void dropSource();

    SourceFactory m_sourceFactory;
    std::chrono::milliseconds m_timeout;
    double m_desiredAccuracy = 0.0;
    QPointer<QGeoPositionInfoSource> m_source;
};

} // namespace NightcastMonitor
