#include "NightcastMonitorWidget/WidgetInstanceStore.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <QSet>
#include <QSettings>
#include <QUuid>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

const auto instancesKey = u"instances"_s;
const auto idKey = u"id"_s;
const auto siteKeyKey = u"siteKey"_s;
const auto siteNameKey = u"siteName"_s;
const auto showKeyKey = u"showKey"_s;
const auto xKey = u"x"_s;
const auto yKey = u"y"_s;

// INI files give text back; a bool written by us reads as "true" or "false".
std::optional<bool> readBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return std::nullopt;
}

std::optional<int> readInt(const QVariant& value)
{
    return NightcastKit::storedInteger(value);
}

} // namespace

WidgetInstanceStore::WidgetInstanceStore()
    : m_settings(
          std::make_unique<QSettings>(NightcastKit::AppIdentity::organisation, u"NightcastMonitorWidget"_s))
{}

WidgetInstanceStore::WidgetInstanceStore(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{}

WidgetInstanceStore::~WidgetInstanceStore() = default;

WidgetInstance WidgetInstanceStore::makeInstance()
{
    return WidgetInstance{QUuid::createUuid().toString(QUuid::WithoutBraces), {}, std::nullopt};
}

QList<WidgetInstance> WidgetInstanceStore::load() const
{
    m_settings->sync();
    QList<WidgetInstance> instances;
    QSet<QString> seen;
    // beginReadArray() takes any count at its word; the stored size is read and bounded first.
    const int stored = readInt(m_settings->value(instancesKey + u"/size"_s)).value_or(0);
    if (stored > maxInstances)
        qWarning("The widget record lists %d widgets; restoring the first %d", stored, maxInstances);
    const int count = std::min(stored, maxInstances);
    m_settings->beginReadArray(instancesKey);
    for (int i = 0; i < count; ++i) {
        m_settings->setArrayIndex(i);
        WidgetInstance instance;
        instance.id = m_settings->value(idKey).toString();
        // Without its own identity a record cannot be told apart from another one; a second record of
        // the same widget would show it twice.
        if (instance.id.isEmpty() || seen.contains(instance.id))
            continue;
        seen.insert(instance.id);
        const QString siteKey = m_settings->value(siteKeyKey).toString();
        if (!siteKey.isEmpty()) {
            const QString siteName = m_settings->value(siteNameKey).toString();
            instance.configuration.site = SiteEntity{siteKey, siteName.isEmpty() ? siteKey : siteName};
        }
        instance.configuration.showKey = readBool(m_settings->value(showKeyKey)).value_or(true);
        const auto x = readInt(m_settings->value(xKey));
        const auto y = readInt(m_settings->value(yKey));
        if (x && y)
            instance.position = QPoint(*x, *y);
        instances.append(instance);
    }
    m_settings->endArray();
    return instances;
}

void WidgetInstanceStore::save(const QList<WidgetInstance>& instances)
{
    m_settings->remove(instancesKey);
    m_settings->beginWriteArray(instancesKey, int(instances.size()));
    for (int i = 0; i < instances.size(); ++i) {
        const WidgetInstance& instance = instances.at(i);
        m_settings->setArrayIndex(i);
        m_settings->setValue(idKey, instance.id);
        if (instance.configuration.site) {
            m_settings->setValue(siteKeyKey, instance.configuration.site->id);
            m_settings->setValue(siteNameKey, instance.configuration.site->name);
        }
        m_settings->setValue(showKeyKey, instance.configuration.showKey);
        if (instance.position) {
            m_settings->setValue(xKey, instance.position->x());
            m_settings->setValue(yKey, instance.position->y());
        }
    }
    m_settings->endArray();
    m_settings->sync();
}

} // namespace NightcastMonitorWidget
