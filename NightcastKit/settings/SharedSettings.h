#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartRefresh.h"

#include <QLatin1String>
#include <QList>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace NightcastKit {

namespace AppGroup {

inline constexpr QLatin1String identifier{"K4P7Z2R8WD.group.com.larkspur.NightcastMonitor"};

// <XDG config home>/<identifier>/shared.conf, the one file the application and the widget both open.
QString storePath();

// The store both processes share. Each call opens a new QSettings object, so every thread can have its
// own and each reader sees what the other process last wrote; destroying the object writes pending
// changes. Whether the group file can be used is decided once per process: if it cannot be read or
// written, every call gives the application's standard store instead (no sharing, but no lost settings).
// A group file with a syntax fault is still the group store: what reads is kept, and a copy of the file
// as it was is left beside it (shared.conf.unreadable) before anything is written to it.
std::unique_ptr<QSettings> defaults();

// The group store at `path`, or the application's standard store when that file cannot be read or
// written. defaults() is this on storePath(), decided once.
std::unique_ptr<QSettings> openStore(const QString& path);

// The application's own store: AppIdentity's organisation and settings name.
std::unique_ptr<QSettings> standardStore();

} // namespace AppGroup

namespace SettingsKeys {
inline constexpr QLatin1String siteKey{"siteKey"};
inline constexpr QLatin1String refreshHours{"refreshHours"};
inline constexpr QLatin1String unitsPreference{"unitsPreference"};
// Stored under an older name; changing it would lose every user's list.
inline constexpr QLatin1String recentSites{"favoriteSites"};
inline constexpr QLatin1String maxChartMegabytes{"maxChartMegabytes"};
// Appended to a key for the copy of a value that could not be read, kept before the key is overwritten.
inline constexpr QLatin1String unreadableSuffix{".unreadable"};
// The user's own sites, a JSON list (OwnSites::encode).
inline constexpr QLatin1String ownSites{"ownSites"};
inline constexpr QLatin1String keepOfflineCharts{"keepOfflineCharts"};
// Both empty by default: the build's chart service, and the system's certificates alone.
inline constexpr QLatin1String chartServiceHost{"chartServiceHost"};
inline constexpr QLatin1String extraCertificatePath{"extraCertificatePath"};
} // namespace SettingsKeys

namespace SettingsDefaults {
inline constexpr QLatin1String siteKey{"Minneapolis"};
inline constexpr int refreshHours = ChartRefresh::defaultHours;
inline constexpr QLatin1String recentSites{"[]"};
inline constexpr int maxChartMegabytes = 16;
inline constexpr bool keepOfflineCharts = true;
} // namespace SettingsDefaults

class UnitsPreference
{
public:
    enum Case
    {
        automatic,
        imperial,
        metric,
    };

    constexpr UnitsPreference(Case value = automatic)
        : m_case(value)
    {}

    // Exactly "automatic", "imperial" or "metric"; anything else gives none.
    static std::optional<UnitsPreference> fromRawValue(QStringView raw);
    static QList<UnitsPreference> allCases();

    constexpr Case value() const { return m_case; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString label() const;

    // The units for a site in `country`; automatic follows the country, and imperial when there is none.
    Units resolved(const std::optional<Country>& country) const;

    friend constexpr bool operator==(UnitsPreference, UnitsPreference) = default;

private:
    Case m_case;
};

inline size_t qHash(UnitsPreference preference, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(preference.value()), seed);
}

// An integer as the store holds it (an int, or text of one); none for anything else, including numbers
// beyond an int, which are never cut down to one.
std::optional<int> storedInteger(const QVariant& value);

// Readers of the shared values. A stored value that fails validation reads as the default and is left
// in the store as it is.
int sharedRefreshHours(const QSettings& store);
// The largest chart body a download accepts, in bytes: "maxChartMegabytes" when it is 1 to 1024, else 16 MB.
qint64 sharedMaxChartBytes(const QSettings& store);
QString sharedSiteKey(const QSettings& store);
QString sharedRecentsJSON(const QSettings& store);
UnitsPreference sharedUnitsPreference(const QSettings& store);
// Stored as a boolean; anything else reads as the default (on).
bool sharedKeepOfflineCharts(const QSettings& store);
// The chart service chosen in Settings, normalised; empty when none is stored or the stored text is not
// a host or host:port.
QString sharedChartServiceHost(const QSettings& store);
// The extra trusted certificate file chosen in Settings; empty when none.
QString sharedExtraCertificatePath(const QSettings& store);

// Before a shared value is overwritten: when what `key` holds does not read as a valid value, it is copied
// to `key` + ".unreadable" (unless a copy is already kept there), so a value written by a newer or broken
// program is never simply lost. Keys that are not shared values are left alone.
void keepUnreadableValue(QSettings& store, const QString& key);

// Writers store the value as given (an integer for the hours, text for the rest); readers validate.
// Each keeps an unreadable value first (keepUnreadableValue).
void setSharedRefreshHours(QSettings& store, int hours);
void setSharedSiteKey(QSettings& store, const QString& key);
void setSharedRecentsJSON(QSettings& store, const QString& json);
void setSharedUnitsPreference(QSettings& store, UnitsPreference preference);
void setSharedKeepOfflineCharts(QSettings& store, bool keep);

} // namespace NightcastKit
