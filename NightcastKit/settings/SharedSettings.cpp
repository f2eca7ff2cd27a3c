#include "NightcastKit/settings/SharedSettings.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/network/ServiceHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QVariant>
#include <limits>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

class UnitsPreferenceTexts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::UnitsPreference)
};

} // namespace

namespace AppGroup {

namespace {

bool usable(const QString& path)
{
    // isWritable() also creates the folder of a file that does not exist yet. A syntax fault is no reason
    // to switch stores: Qt reads the file as far as it goes and writes the values it read back.
    const QSettings probe(path, QSettings::IniFormat);
    if (probe.status() == QSettings::AccessError || !probe.isWritable())
        return false;
    if (probe.status() == QSettings::FormatError) {
        const QString copy = path + SettingsKeys::unreadableSuffix;
        if (!QFile::exists(copy) && !QFile::copy(path, copy))
            qWarning("Could not keep a copy of the unreadable settings file %s", qPrintable(path));
    }
    return true;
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

namespace {

// The settings file holds text, so a string is what a value of any other type (a list, a byte array,
// a serialised variant) is not.
std::optional<QString> storedString(const QSettings& store, QAnyStringView key)
{
    const QVariant value = store.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

std::optional<int> storedInteger(const QVariant& value)
{
    // QVariant::toInt() accepts a text beyond the range of an int and keeps its low 32 bits.
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

int sharedRefreshHours(const QSettings& store)
{
    // An absent or non-integer value reads as 0, which is no choice.
    return ChartRefresh::hours(storedInteger(store.value(SettingsKeys::refreshHours)).value_or(0));
}

qint64 sharedMaxChartBytes(const QSettings& store)
{
    const auto megabytes = storedInteger(store.value(SettingsKeys::maxChartMegabytes));
    const int chosen =
        megabytes && *megabytes >= 1 && *megabytes <= 1024 ? *megabytes : SettingsDefaults::maxChartMegabytes;
    return qint64(chosen) * 1024 * 1024;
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

namespace {

bool readsAsValid(const QSettings& store, const QString& key)
{
    if (key == SettingsKeys::siteKey)
        return storedString(store, key).has_value();
    if (key == SettingsKeys::refreshHours) {
        const auto hours = storedInteger(store.value(key));
        return hours && ChartRefresh::hours(*hours) == *hours;
    }
    if (key == SettingsKeys::unitsPreference) {
        const auto raw = storedString(store, key);
        return raw && UnitsPreference::fromRawValue(*raw);
    }
    if (key == SettingsKeys::recentSites) {
        // A list with some elements that are not texts still reads (those are skipped).
        const auto text = storedString(store, key);
        return text && QJsonDocument::fromJson(text->toUtf8()).isArray();
    }
    return true;
}

} // namespace

void keepUnreadableValue(QSettings& store, const QString& key)
{
    if (!store.contains(key) || readsAsValid(store, key))
        return;
    const QString copyKey = key + SettingsKeys::unreadableSuffix;
    if (!store.contains(copyKey))
        store.setValue(copyKey, store.value(key));
}

bool sharedKeepOfflineCharts(const QSettings& store)
{
    // The INI file gives the text back; only the two words a boolean is written as count.
    const QString stored = store.value(SettingsKeys::keepOfflineCharts).toString();
    if (stored == u"false"_s)
        return false;
    if (stored == u"true"_s)
        return true;
    return SettingsDefaults::keepOfflineCharts;
}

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
    keepUnreadableValue(store, SettingsKeys::refreshHours);
    store.setValue(SettingsKeys::refreshHours, hours);
}

void setSharedKeepOfflineCharts(QSettings& store, bool keep)
{
    store.setValue(SettingsKeys::keepOfflineCharts, keep);
}

void setSharedSiteKey(QSettings& store, const QString& key)
{
    keepUnreadableValue(store, SettingsKeys::siteKey);
    store.setValue(SettingsKeys::siteKey, key);
}

void setSharedRecentsJSON(QSettings& store, const QString& json)
{
    keepUnreadableValue(store, SettingsKeys::recentSites);
    store.setValue(SettingsKeys::recentSites, json);
}

void setSharedUnitsPreference(QSettings& store, UnitsPreference preference)
{
    keepUnreadableValue(store, SettingsKeys::unitsPreference);
    store.setValue(SettingsKeys::unitsPreference, preference.rawValue());
}

} // namespace NightcastKit
