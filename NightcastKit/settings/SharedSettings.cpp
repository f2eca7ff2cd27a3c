/*
 * Finds the settings file that the application and the widget share, and holds the rules and
 * accessors for its values. A stored value passes through its row's parse function, which gives
 * none when the rule is broken; the row's read() then answers with its default. Readers and
 * writers both go through the same rows, so a key and its rule are stated once. Writers go through
 * writeKeepingUnreadable(), so an unreadable old value is copied before it is replaced.
 */
#include "NightcastKit/settings/SharedSettings.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/network/ServiceHost.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

// Supplies tr() with the "NightcastKit::UnitsPreference" context, since that class is no QObject
// and has no tr() of its own.
class UnitsPreferenceTexts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::UnitsPreference)
};

} // namespace

namespace AppGroup {

QString storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           identifier + u"/shared.conf"_s;
}

NightcastSupport::SettingsStore& applicationStore()
{
    return NightcastSupport::SettingsStore::named(AppIdentity::organisation, AppIdentity::settingsName);
}

QSettings* standardStore()
{
    return applicationStore().settings();
}

// Tests the file at each call, so two calls can give different stores if access to the file
// changes in between; sharedStore() fixes its choice instead.
QSettings* openStore(const QString& path)
{
    if (NightcastSupport::SettingsStore::usable(path))
        return NightcastSupport::SettingsStore::atPath(path).settings();
    return standardStore();
}

NightcastSupport::SettingsStore& sharedStore()
{
    // The static reference is bound by the first call, and C++ makes other threads wait for that.
    // A group file that becomes usable later is not picked up until the process starts again.
    static NightcastSupport::SettingsStore& store = []() -> NightcastSupport::SettingsStore& {
        const QString path = storePath();
        if (NightcastSupport::SettingsStore::usable(path))
            return NightcastSupport::SettingsStore::atPath(path);
        return applicationStore();
    }();
    return store;
}

QSettings* defaults()
{
    return sharedStore().settings();
}

} // namespace AppGroup

// The comparison is case-sensitive: "metric" matches, "Metric" gives none.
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

// These texts are what is stored, so a changed one would make existing settings unreadable.
// Imperial and metric borrow the spelling of Units, which keeps the two in step.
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
    // The switch has no default label, so a compiler can warn when a new Case is not handled.
    Q_UNREACHABLE();
    return {};
}

QString UnitsPreference::label() const
{
    switch (m_case) {
    case automatic:
        return UnitsPreferenceTexts::tr("Automatic");
    case imperial:
        return UnitsPreferenceTexts::tr("Imperial (F, mph)");
    case metric:
        return UnitsPreferenceTexts::tr("Metric (C, km/h)");
    }
    Q_UNREACHABLE();
    return {};
}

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

namespace SharedSettingsTable {

std::optional<int> parseRefreshHours(const QVariant& stored)
{
    const auto hours = NightcastSupport::storedInteger(stored);
    // A number is accepted only if ChartRefresh::hours() returns it unchanged. One it would adjust
    // is refused rather than silently replaced by a neighbour.
    if (!hours || ChartRefresh::hours(*hours) != *hours)
        return std::nullopt;
    return hours;
}

std::optional<int> parseMaxChartMegabytes(const QVariant& stored)
{
    const auto megabytes = NightcastSupport::storedInteger(stored);
    if (!megabytes || *megabytes < 1 || *megabytes > 1024)
        return std::nullopt;
    return megabytes;
}

std::optional<UnitsPreference> parseUnitsPreference(const QVariant& stored)
{
    const auto raw = NightcastSupport::storedText(stored);
    return raw ? UnitsPreference::fromRawValue(*raw) : std::nullopt;
}

QVariant unitsPreferenceToStored(const UnitsPreference& preference)
{
    return preference.rawValue();
}

std::optional<QString> parseChartServiceHost(const QVariant& stored)
{
    const auto raw = NightcastSupport::storedText(stored);
    if (!raw)
        return std::nullopt;
    // A blank text is a valid way to say that no host was chosen, so it gives an empty string and
    // not none, which would mark the value as unreadable.
    if (raw->trimmed().isEmpty())
        return QString();
    const auto parsed = ServiceHost::parse(*raw);
    // The normalised host is returned, not the stored text, so readers need not trim or lower it
    // again.
    if (const auto* host = std::get_if<QString>(&parsed))
        return *host;
    return std::nullopt;
}

bool isJsonList(const QVariant& stored)
{
    // A list with some elements that are not texts still reads (those are skipped).
    const auto text = NightcastSupport::storedText(stored);
    // An array such as ["a", 1] passes; an object, or text that is not JSON, does not.
    return text && QJsonDocument::fromJson(text->toUtf8()).isArray();
}

} // namespace SharedSettingsTable

int sharedRefreshHours(const QSettings& store)
{
    return SharedSettingsTable::refreshHours.read(store);
}

qint64 sharedMaxChartBytes(const QSettings& store)
{
    // Widened before multiplying so that the product is worked out in 64 bits: 16 megabytes give
    // 16777216 bytes.
    return qint64(SharedSettingsTable::maxChartMegabytes.read(store)) * 1024 * 1024;
}

QString sharedSiteKey(const QSettings& store)
{
    return SharedSettingsTable::siteKey.read(store);
}

QString sharedRecentsJSON(const QSettings& store)
{
    return SharedSettingsTable::recentSites.read(store);
}

UnitsPreference sharedUnitsPreference(const QSettings& store)
{
    return SharedSettingsTable::unitsPreference.read(store);
}

bool sharedKeepOfflineCharts(const QSettings& store)
{
    return SharedSettingsTable::keepOfflineCharts.read(store);
}

QString sharedChartServiceHost(const QSettings& store)
{
    return SharedSettingsTable::chartServiceHost.read(store);
}

QString sharedExtraCertificatePath(const QSettings& store)
{
    return SharedSettingsTable::extraCertificatePath.read(store);
}

bool keepUnreadableValue(QSettings& store, const QString& key)
{
    // Starts as true so that a key outside the table counts as free to overwrite.
    bool kept = true;
    // The rows have different value types, so a generic lambda visits them where a plain loop over
    // one list could not.
    SharedSettingsTable::forEach([&](const auto& setting) {
        if (key == setting.key)
            kept = NightcastSupport::keepUnreadable(store, setting);
    });
    return kept;
}

void setSharedRefreshHours(QSettings& store, int hours)
{
    // This and the setters below do not validate: an hour count outside the allowed choices is
    // handed on as given, and the next read falls back to the default.
    NightcastSupport::writeKeepingUnreadable(store, SharedSettingsTable::refreshHours, hours);
}

void setSharedKeepOfflineCharts(QSettings& store, bool keep)
{
    NightcastSupport::writeKeepingUnreadable(store, SharedSettingsTable::keepOfflineCharts, keep);
}

void setSharedSiteKey(QSettings& store, const QString& key)
{
    NightcastSupport::writeKeepingUnreadable(store, SharedSettingsTable::siteKey, key);
}

void setSharedRecentsJSON(QSettings& store, const QString& json)
{
    NightcastSupport::writeKeepingUnreadable(store, SharedSettingsTable::recentSites, json);
}

void setSharedUnitsPreference(QSettings& store, UnitsPreference preference)
{
    NightcastSupport::writeKeepingUnreadable(store, SharedSettingsTable::unitsPreference, preference);
}

} // namespace NightcastKit
