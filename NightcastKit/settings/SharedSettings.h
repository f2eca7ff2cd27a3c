#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartRefresh.h"
#include "NightcastSupport/Setting.h"
#include "NightcastSupport/SettingsStore.h"

#include <QLatin1String>
#include <QList>
#include <QSettings>
#include <QString>
#include <optional>

namespace NightcastKit {

namespace AppGroup {

inline constexpr QLatin1String identifier{"K4P7Z2R8WD.group.com.larkspur.NightcastMonitor"};

// <XDG config home>/<identifier>/shared.conf, the one file the application and the widget both open.
QString storePath();

// The store both processes share: this thread's settings object on it, the same object for every call on
// one thread (NightcastSupport::SettingsStore), read again whenever the other process writes the file.
// Whether the group file can be used is decided once per process, without creating anything: if it cannot
// be read or written, every call gives the application's standard store instead (no sharing, but no lost
// settings). The group's folder is made by the first write.
QSettings* defaults();
// The store object behind defaults(), to hear of changes made on disk.
NightcastSupport::SettingsStore& sharedStore();

// The group store at `path`, or the application's standard store when that file cannot be read or
// written. defaults() is this on storePath(), decided once.
QSettings* openStore(const QString& path);

// The application's own store: AppIdentity's organisation and settings name. The same store the shell
// library opens from the application object's names.
QSettings* standardStore();
NightcastSupport::SettingsStore& applicationStore();

} // namespace AppGroup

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

// The shared store's table: every key the application and the widget share, once, with its type, its
// default and the rule a stored value must pass. The readers below, the application's SharedSetting
// fields and the writers all go through these rows.
namespace SharedSettingsTable {

using NightcastSupport::Setting;

std::optional<int> parseRefreshHours(const QVariant& stored);
std::optional<int> parseMaxChartMegabytes(const QVariant& stored);
std::optional<UnitsPreference> parseUnitsPreference(const QVariant& stored);
QVariant unitsPreferenceToStored(const UnitsPreference& preference);
std::optional<QString> parseChartServiceHost(const QVariant& stored);
// A recents text reads as long as it is text; one that is no JSON list is still copied before a write.
bool isJsonList(const QVariant& stored);

// The default site: of new chart windows, and of widgets without a site of their own. An empty text reads
// as it is (callers decide what an empty key means).
inline constexpr Setting<QString> siteKey{QLatin1String("siteKey"), QLatin1String("Minneapolis"),
                                          &NightcastSupport::storedText};
// Hours between chart refreshes, one of ChartRefresh::hourChoices.
inline constexpr Setting<int> refreshHours{QLatin1String("refreshHours"), ChartRefresh::defaultHours,
                                           &parseRefreshHours};
// The units of the colour key: "automatic", "imperial" or "metric" exactly.
inline constexpr Setting<UnitsPreference> unitsPreference{QLatin1String("unitsPreference"),
                                                          UnitsPreference::automatic, &parseUnitsPreference,
                                                          &unitsPreferenceToStored};
// The recents list as a JSON text (Recents), stored under an older name: changing it would lose every
// user's list.
inline constexpr Setting<QString> recentSites{QLatin1String("favoriteSites"), QLatin1String("[]"),
                                              &NightcastSupport::storedText,
                                              &NightcastSupport::asStored<QString>, &isJsonList};
// The largest chart body a download accepts, 1 to 1024 megabytes.
inline constexpr Setting<int> maxChartMegabytes{QLatin1String("maxChartMegabytes"), 16,
                                                &parseMaxChartMegabytes};
// The user's own sites, a JSON list (OwnSites::encode); OwnSitesStore reads and writes it.
inline constexpr Setting<QString> ownSites{QLatin1String("ownSites"), QLatin1String(""),
                                           &NightcastSupport::storedText};
// Whether downloaded charts are kept on disk for offline starts.
inline constexpr Setting<bool> keepOfflineCharts{QLatin1String("keepOfflineCharts"), true,
                                                 &NightcastSupport::storedBoolean};
// The chart service chosen in Settings, normalised (ServiceHost); empty: the build's service.
inline constexpr Setting<QString> chartServiceHost{QLatin1String("chartServiceHost"), QLatin1String(""),
                                                   &parseChartServiceHost};
// An extra trusted certificate file chosen in Settings; empty: the system's certificates alone.
inline constexpr Setting<QString> extraCertificatePath{QLatin1String("extraCertificatePath"),
                                                       QLatin1String(""), &NightcastSupport::storedText};

// Calls `visit` with every row, in the order above.
template<typename Visit> void forEach(Visit&& visit)
{
    visit(siteKey);
    visit(refreshHours);
    visit(unitsPreference);
    visit(recentSites);
    visit(maxChartMegabytes);
    visit(ownSites);
    visit(keepOfflineCharts);
    visit(chartServiceHost);
    visit(extraCertificatePath);
}

} // namespace SharedSettingsTable

// The names the code has long used for the table's keys and defaults.
namespace SettingsKeys {
inline constexpr QLatin1String siteKey = SharedSettingsTable::siteKey.key;
inline constexpr QLatin1String refreshHours = SharedSettingsTable::refreshHours.key;
inline constexpr QLatin1String unitsPreference = SharedSettingsTable::unitsPreference.key;
inline constexpr QLatin1String recentSites = SharedSettingsTable::recentSites.key;
inline constexpr QLatin1String maxChartMegabytes = SharedSettingsTable::maxChartMegabytes.key;
inline constexpr QLatin1String ownSites = SharedSettingsTable::ownSites.key;
inline constexpr QLatin1String keepOfflineCharts = SharedSettingsTable::keepOfflineCharts.key;
inline constexpr QLatin1String chartServiceHost = SharedSettingsTable::chartServiceHost.key;
inline constexpr QLatin1String extraCertificatePath = SharedSettingsTable::extraCertificatePath.key;
// Appended to a key for the copy of a value that could not be read, kept before the key is overwritten.
inline constexpr QLatin1String unreadableSuffix{".unreadable"};
} // namespace SettingsKeys

namespace SettingsDefaults {
inline constexpr QLatin1String siteKey = SharedSettingsTable::siteKey.fallback;
inline constexpr int refreshHours = SharedSettingsTable::refreshHours.fallback;
inline constexpr UnitsPreference unitsPreference = SharedSettingsTable::unitsPreference.fallback;
inline constexpr QLatin1String recentSites = SharedSettingsTable::recentSites.fallback;
inline constexpr int maxChartMegabytes = SharedSettingsTable::maxChartMegabytes.fallback;
inline constexpr bool keepOfflineCharts = SharedSettingsTable::keepOfflineCharts.fallback;
} // namespace SettingsDefaults

using NightcastSupport::storedInteger;

// Readers of the shared values, one per row of the table. A stored value that fails validation reads as
// the default and is left in the store as it is.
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

// Before a shared value is overwritten: when what `key` holds does not read as a whole value, it is copied
// to the first free `key` + ".unreadable", ".unreadable.2", … (NightcastSupport::keepUnreadableCopy), so a
// value written by a newer or broken program is never simply lost. False when no copy could be kept: the
// value must then not be overwritten. Keys that are not in the table are left alone.
bool keepUnreadableValue(QSettings& store, const QString& key);

// Writers store the value as given (an integer for the hours, text for the rest); readers validate.
// Each keeps an unreadable value first (keepUnreadableValue), and writes nothing when it cannot.
void setSharedRefreshHours(QSettings& store, int hours);
void setSharedSiteKey(QSettings& store, const QString& key);
void setSharedRecentsJSON(QSettings& store, const QString& json);
void setSharedUnitsPreference(QSettings& store, UnitsPreference preference);
void setSharedKeepOfflineCharts(QSettings& store, bool keep);

} // namespace NightcastKit
