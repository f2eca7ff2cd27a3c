/*
 * Opens the settings store and translates between the values kept in it and the types callers use.
 * A caller takes a store from defaults() or openStore() and hands it to the free functions, which
 * keep no state of their own. Readers replace an absent entry, or one of the wrong type, with a
 * fallback instead of reporting an error. Setters write what they are given unchecked, so
 * validation happens on reading.
 */
#include "NightcastKit/SharedSettings.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/ServiceHost.h"

#include <QStandardPaths>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace AppGroup {

namespace {

// The status check turns down a file that exists but cannot be read or parsed, the write check one
// whose changes could not be saved.
bool usable(const QString& path)
{
    // isWritable() also creates the folder of a file that does not exist yet.
    const QSettings probe(path, QSettings::IniFormat);
    return probe.status() == QSettings::NoError && probe.isWritable();
}

} // namespace

QString storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           identifier + u"/shared.conf"_s;
}

std::unique_ptr<QSettings> standardStore()
{
    return std::make_unique<QSettings>(AppIdentity::organisation, AppIdentity::settingsName);
}

std::unique_ptr<QSettings> openStore(const QString& path)
{
    if (usable(path))
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    return standardStore();
}

// The choice between the shared file and the standard store is made once per process, on the first
// call, so later callers stay on the same store even if the file's state changes. Each call still
// returns a new object that the caller owns.
std::unique_ptr<QSettings> defaults()
{
    static const std::optional<QString> groupPath = [] {
        const QString path = storePath();
        return usable(path) ? std::optional<QString>(path) : std::nullopt;
    }();
    if (groupPath)
        return std::make_unique<QSettings>(*groupPath, QSettings::IniFormat);
    return standardStore();
}

} // namespace AppGroup

// The match is exact and case-sensitive: "metric" is found, "Metric" gives none.
std::optional<UnitsPreference> UnitsPreference::fromRawValue(QStringView raw)
{
    for (const UnitsPreference preference : allCases()) {
        if (raw == preference.rawValue())
            return preference;
    }
    return std::nullopt;
}

QList<UnitsPreference> UnitsPreference::allCases()
{
    return {automatic, imperial, metric};
}

// These texts are what the settings file holds, so changing one makes choices already saved read
// as automatic.
QString UnitsPreference::rawValue() const
{
    switch (m_case) {
    case automatic:
        return u"automatic"_s;
    case imperial:
        return NightcastKit::rawValue(Units::imperial);
    case metric:
        return NightcastKit::rawValue(Units::metric);
    }
    Q_UNREACHABLE();
    return {};
}

QString UnitsPreference::label() const
{
    switch (m_case) {
    case automatic:
        return u"Automatic"_s;
    case imperial:
        return u"Imperial (F, mph)"_s;
    case metric:
        return u"Metric (C, km/h)"_s;
    }
    Q_UNREACHABLE();
    return {};
}

// A fixed choice wins over the country; automatic takes the country's units, or imperial when
// there is no country.
Units UnitsPreference::resolved(const std::optional<Country>& country) const
{
    switch (m_case) {
    case imperial:
        return Units::imperial;
    case metric:
        return Units::metric;
    case automatic:
        break;
    }
    return country ? country->units : Units::imperial;
}

namespace {

// The settings file holds text, so a string is what a value of any other type (a list, a byte array,
// a serialised variant) is not.
std::optional<QString> storedString(const QSettings& store, QAnyStringView key)
{
    const QVariant value = store.value(key);
    // An absent key gives an invalid variant and stops here too. An empty string passes, so a
    // caller's value_or() default does not replace it. Qt reads an unquoted comma in a hand-edited
    // INI value as a list, which is refused.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

int sharedRefreshHours(const QSettings& store)
{
    // An absent or non-integer value reads as 0, which is no choice.
    bool ok = false;
    const int stored = store.value(SettingsKeys::refreshHours).toInt(&ok);
    // Stored numbers go through ChartRefresh::hours() as well, because setSharedRefreshHours()
    // accepts any integer.
    return ChartRefresh::hours(ok ? stored : 0);
}

QString sharedSiteKey(const QSettings& store)
{
    return storedString(store, SettingsKeys::siteKey).value_or(SettingsDefaults::siteKey);
}

QString sharedRecentsJSON(const QSettings& store)
{
    return storedString(store, SettingsKeys::recentSites).value_or(SettingsDefaults::recentSites);
}

UnitsPreference sharedUnitsPreference(const QSettings& store)
{
    const auto raw = storedString(store, SettingsKeys::unitsPreference);
    if (!raw)
        return UnitsPreference::automatic;
    return UnitsPreference::fromRawValue(*raw).value_or(UnitsPreference::automatic);
}

bool sharedKeepOfflineCharts(const QSettings& store)
{
    // The INI file gives the text back; only the two words a boolean is written as count.
    const QString stored = store.value(SettingsKeys::keepOfflineCharts).toString();
    if (stored == u"false"_s)
        return false;
    if (stored == u"true"_s)
        return true;
    // Text such as "1" or "True" matches neither word and ends here.
    return SettingsDefaults::keepOfflineCharts;
}

// An unset, blank or unparsable host reads as an empty string, so callers cannot tell these cases
// apart.
QString sharedChartServiceHost(const QSettings& store)
{
    const auto raw = storedString(store, SettingsKeys::chartServiceHost);
    if (!raw || raw->trimmed().isEmpty())
        return {};
    const auto parsed = ServiceHost::parse(*raw);
    if (const auto* host = std::get_if<QString>(&parsed))
        return *host;
    return {};
}

QString sharedExtraCertificatePath(const QSettings& store)
{
    return storedString(store, SettingsKeys::extraCertificatePath).value_or(QString());
}

void setSharedRefreshHours(QSettings& store, int hours)
{
    store.setValue(SettingsKeys::refreshHours, hours);
}

void setSharedKeepOfflineCharts(QSettings& store, bool keep)
{
    store.setValue(SettingsKeys::keepOfflineCharts, keep);
}

void setSharedSiteKey(QSettings& store, const QString& key)
{
    store.setValue(SettingsKeys::siteKey, key);
}

void setSharedRecentsJSON(QSettings& store, const QString& json)
{
    store.setValue(SettingsKeys::recentSites, json);
}

void setSharedUnitsPreference(QSettings& store, UnitsPreference preference)
{
    store.setValue(SettingsKeys::unitsPreference, preference.rawValue());
}

} // namespace NightcastKit
