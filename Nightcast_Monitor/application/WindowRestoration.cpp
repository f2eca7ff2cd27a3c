/*
 * Writes the open chart and overview windows into a QSettings store and reads them back at most up
 * to a limit. Both kinds use the same layout in a group of their own: numbered entries with one
 * key per field, and a count beside them. Loading goes by the count alone, and a field that is
 * missing falls back to a default without dropping its window. Saving clears the group, writes the
 * entries, then the count, and syncs.
 */
#include "Nightcast_Monitor/application/WindowRestoration.h"

#include "NightcastKit/settings/AppSettings.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"

#include <QSettings>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::WindowRestoration {

namespace {

namespace Record = NightcastKit::AppSettingsTable::WindowRecord;

QString countKey(const QString& group)
{
    return group + u'/' + Record::count;
}

// Gives "<group>/2/<field>" for index 2. Indexes start at 0, while QSettings' own arrays count
// from 1, so a record written here cannot be read with beginReadArray.
QString entryKey(int index, const QString& field, const QString& group)
{
    return group + u'/' + QString::number(index) + u'/' + field;
}

// A stored count, bounded: none when it does not read as one, at most `max` (with one warning).
int storedCount(const QSettings& store, const QString& group, int max, const char* what)
{
    // Text that is no number and a negative count both end as 0, so nothing is restored; a count
    // above `max` is cut to `max` after the warning has named the original figure.
    const int stored = std::max(0, NightcastKit::storedInteger(store.value(countKey(group))).value_or(0));
    if (stored > max)
        qWarning("The window record lists %d %s; restoring the first %d", stored, what, max);
    return std::min(stored, max);
}

} // namespace

QList<RestorableWindow> load(const QSettings& store)
{
    // Read by hand rather than through beginReadArray, which needs a settings object that can change.
    const QString group = Record::chartGroup;
    const int count = storedCount(store, group, maxWindows, "chart windows");
    QList<RestorableWindow> windows;
    for (int i = 0; i < count; ++i) {
        RestorableWindow window;
        const QVariant site = store.value(entryKey(i, Record::windowSiteKey, group));
        // A value of another type, such as the string list QSettings makes of unquoted text with
        // commas in an INI file, leaves the site at its default; the window is still restored.
        if (site.typeId() == QMetaType::QString)
            window.state.windowSiteKey = site.toString();
        window.state.showsKey = store.value(entryKey(i, Record::showsKey, group)).toBool();
        window.geometry = store.value(entryKey(i, Record::geometry, group)).toByteArray();
        windows.append(window);
    }
    return windows;
}

void save(QSettings& store, const QList<RestorableWindow>& windows)
{
    const QString group = Record::chartGroup;
    // Without this, going from five windows to two would leave entries 2 to 4 of the old record
    // behind. The count goes too, and is written again below even for an empty list, as 0.
    store.remove(group);
    for (int i = 0; i < windows.size(); ++i) {
        store.setValue(entryKey(i, Record::windowSiteKey, group), windows.at(i).state.windowSiteKey);
        store.setValue(entryKey(i, Record::showsKey, group), windows.at(i).state.showsKey);
        store.setValue(entryKey(i, Record::geometry, group), windows.at(i).geometry);
    }
    store.setValue(countKey(group), int(windows.size()));
    store.sync();
}

QList<RestorableOverview> loadOverviews(const QSettings& store)
{
    const QString group = Record::overviewGroup;
    const int count = storedCount(store, group, maxOverviews, "overview windows");
    QList<RestorableOverview> windows;
    for (int i = 0; i < count; ++i) {
        RestorableOverview window;
        const QVariant sites = store.value(entryKey(i, Record::siteKeys, group));
        if (sites.typeId() == QMetaType::QString)
            window.state.siteKeys = OverviewValues::validSites(NightcastKit::Recents::keys(sites.toString()));
        // A missing entry means the key is shown here, whereas load() reads a missing one as
        // false.
        window.state.showsKey = store.value(entryKey(i, Record::showsKey, group), true).toBool();
        window.geometry = store.value(entryKey(i, Record::geometry, group)).toByteArray();
        windows.append(window);
    }
    return windows;
}

void saveOverviews(QSettings& store, const QList<RestorableOverview>& windows)
{
    const QString group = Record::overviewGroup;
    store.remove(group);
    for (int i = 0; i < windows.size(); ++i) {
        // One JSON array of strings, as the recents are kept, so any key survives the INI format.
        store.setValue(entryKey(i, Record::siteKeys, group),
                       NightcastKit::Recents::json(windows.at(i).state.siteKeys));
        store.setValue(entryKey(i, Record::showsKey, group), windows.at(i).state.showsKey);
        store.setValue(entryKey(i, Record::geometry, group), windows.at(i).geometry);
    }
    store.setValue(countKey(group), int(windows.size()));
    store.sync();
}

} // namespace NightcastMonitor::WindowRestoration
