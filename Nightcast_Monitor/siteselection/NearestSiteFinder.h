#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "Nightcast_Monitor/siteselection/LocationManager.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace NightcastMonitor {

// The outcome of the current or last nearest-site request.
struct NearestSiteFinderState
{
    enum class Case
    {
        idle,     // no request made yet
        locating, // a permission prompt or a position fix is outstanding
        found,    // `key` is the nearest located site, `message` the sentence shown about it
        failed,   // `message` says why there is no site
    };

    Case kind = Case::idle;
    QString key;
    QString message;

    static NearestSiteFinderState idle() { return {}; }
    static NearestSiteFinderState locating() { return {Case::locating, {}, {}}; }
    static NearestSiteFinderState found(QString key, QString message)
    {
        return {Case::found, std::move(key), std::move(message)};
    }
    static NearestSiteFinderState failed(QString message) { return {Case::failed, {}, std::move(message)}; }

    bool isLocating() const { return kind == Case::locating; }

    friend bool operator==(const NearestSiteFinderState&, const NearestSiteFinderState&) = default;
};

// Turns one "Use My Location" into one catalog site: asks the location service for a single fix, finds the
// located catalog site nearest to it and publishes the outcome in `state`. It never changes a window's site
// itself; its observers do when they see `found`. Every failure ends as `failed` with a text for the user.
class NearestSiteFinder : public QObject, private LocationManagerDelegate
{
    Q_OBJECT
    Q_PROPERTY(NightcastMonitor::NearestSiteFinderState state READ state NOTIFY stateChanged)

public:
    using State = NearestSiteFinderState;

    // Locates through makeLocationManager() in the bundled catalog with the user's own sites as they are
    // at each request.
    explicit NearestSiteFinder(QObject* parent = nullptr);
    // Locates through makeLocationManager() in `catalog`.
    explicit NearestSiteFinder(NightcastKit::Catalog catalog, QObject* parent = nullptr);
    NearestSiteFinder(std::unique_ptr<LocationManager> manager, NightcastKit::Catalog catalog,
                      QObject* parent = nullptr);
    ~NearestSiteFinder() override;

    const State& state() const { return m_state; }
    LocationManager& manager() const { return *m_manager; }

    // Starts a request; the outcome arrives in `state`. GUI thread only.
    void locate();

    static QString accessOffText();
    static QString noLocatedSiteText();
    // Followed directly by the location service's description of what went wrong.
    static QString otherFailurePrefix();

signals:
    void stateChanged(const NightcastMonitor::NearestSiteFinderState& state);

private:
    void locationManagerDidChangeAuthorization(LocationManager& manager) override;
    void locationManagerDidUpdateLocations(LocationManager& manager,
                                           const QList<Location>& locations) override;
    void locationManagerDidFailWithError(LocationManager& manager, const LocationError& error) override;

    void authorizationChanged(AuthorizationStatus status);
    void resolve(double latitude, double longitude);
    void setState(State state);

    // None: the shipped catalog with the own sites stored at the time of each request.
    std::optional<NightcastKit::Catalog> m_catalog;
    std::unique_ptr<LocationManager> m_manager;
    State m_state;
};

} // namespace NightcastMonitor

Q_DECLARE_METATYPE(NightcastMonitor::NearestSiteFinderState)
