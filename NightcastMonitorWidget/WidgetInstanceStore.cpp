/*
 * Keeps the list of widget instances as an array in a settings file. save() replaces the whole
 * array and leaves out a site or position the widget does not have; load() reads that absence back
 * as none. Because the file may hold anything, load() bounds the count, drops records it cannot
 * tell apart and falls back to defaults for missing values.
 */
#include "NightcastMonitorWidget/WidgetInstanceStore.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastSupport/Setting.h"
#include "NightcastSupport/SettingsStore.h"

#include <QSet>
#include <QSettings>
#include <QUuid>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

namespace Table = WidgetSettingsTable;
using NightcastSupport::storedBoolean;
using NightcastSupport::storedInteger;

} // namespace

WidgetInstanceStore::WidgetInstanceStore()
    : m_store(&NightcastSupport::SettingsStore::named(NightcastKit::AppIdentity::organisation,
                                                      u"NightcastMonitorWidget"_s))
{}

WidgetInstanceStore::WidgetInstanceStore(const QString& path)
    : m_store(&NightcastSupport::SettingsStore::atPath(path))
{}

WidgetInstanceStore::~WidgetInstanceStore() = default;

// The random id is what load() later tells records apart by. The position stays empty for the
// caller to choose.
WidgetInstance WidgetInstanceStore::makeInstance()
{
    return WidgetInstance{QUuid::createUuid().toString(QUuid::WithoutBraces), {}, std::nullopt};
}

QList<WidgetInstance> WidgetInstanceStore::load() const
{
    QSettings* const settings = m_store->settings();
    // Loaded once, at the host's start: what the file holds now, whatever was read of it before.
    settings->sync();
    QList<WidgetInstance> instances;
    QSet<QString> seen;
    // beginReadArray() takes any count at its word; the stored size is read and bounded first.
    const int stored = storedInteger(settings->value(Table::instances + u"/size"_s)).value_or(0);
    if (stored > maxInstances)
        qWarning("The widget record lists %d widgets; restoring the first %d", stored, maxInstances);
    // A missing or unreadable size counts as 0, and a negative one stays negative; either way the
    // loop does not run and the list is empty.
    const int count = std::min(stored, maxInstances);
    settings->beginReadArray(Table::instances);
    for (int i = 0; i < count; ++i) {
        settings->setArrayIndex(i);
        WidgetInstance instance;
        instance.id = settings->value(Table::id).toString();
        // Without its own identity a record cannot be told apart from another one; a second record of
        // the same widget would show it twice.
        if (instance.id.isEmpty() || seen.contains(instance.id))
            continue;
        seen.insert(instance.id);
        const QString siteKey = settings->value(Table::siteKey).toString();
        // The key alone decides whether there is a site; a record with a key but no name shows the
        // key as its name.
        if (!siteKey.isEmpty()) {
            const QString siteName = settings->value(Table::siteName).toString();
            instance.configuration.site = SiteEntity{siteKey, siteName.isEmpty() ? siteKey : siteName};
        }
        instance.configuration.showKey = storedBoolean(settings->value(Table::showKey)).value_or(true);
        const auto x = storedInteger(settings->value(Table::x));
        const auto y = storedInteger(settings->value(Table::y));
        // Half a position is no position: with only one readable coordinate it stays empty.
        if (x && y)
            instance.position = QPoint(*x, *y);
        instances.append(instance);
    }
    // Closes the array even when records were skipped; left open, its prefix would apply to the
    // next keys used on this settings object.
    settings->endArray();
    return instances;
}

void WidgetInstanceStore::save(const QList<WidgetInstance>& instances)
{
    QSettings* const settings = m_store->settings();
    // Old records go first. Otherwise a widget that lost its site would get the earlier one back
    // from the leftover key, and going from three widgets to one would leave two stale records in
    // the file.
    settings->remove(Table::instances);
    // With the size given outright, an empty list is recorded as size 0.
    settings->beginWriteArray(Table::instances, int(instances.size()));
    for (int i = 0; i < instances.size(); ++i) {
        const WidgetInstance& instance = instances.at(i);
        settings->setArrayIndex(i);
        settings->setValue(Table::id, instance.id);
        if (instance.configuration.site) {
            settings->setValue(Table::siteKey, instance.configuration.site->id);
            settings->setValue(Table::siteName, instance.configuration.site->name);
        }
        settings->setValue(Table::showKey, instance.configuration.showKey);
        if (instance.position) {
            settings->setValue(Table::x, instance.position->x());
            settings->setValue(Table::y, instance.position->y());
        }
    }
    settings->endArray();
    // Writes to the file now instead of whenever the event loop next gets to it, which matters
    // when the process is about to end.
    settings->sync();
}

} // namespace NightcastMonitorWidget
