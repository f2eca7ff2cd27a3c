#include "Nightcast_Monitor/application/WindowRestoration.h"

#include "NightcastKit/sites/Recents.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <QSettings>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::WindowRestoration {

namespace {

const QString groupKey = u"chartWindows"_s;
const QString overviewGroupKey = u"overviewWindows"_s;
const QString countKey = u"count"_s;

QString entryKey(int index, const QString& field, const QString& group = groupKey)
{
    return group + u'/' + QString::number(index) + u'/' + field;
}

} // namespace

QList<RestorableWindow> load(const QSettings& store)
{
    // Read by hand rather than through beginReadArray, which needs a settings object that can change.
    const int stored = NightcastKit::storedInteger(store.value(groupKey + u'/' + countKey)).value_or(0);
    if (stored > maxWindows)
        qWarning("The window record lists %d chart windows; restoring the first %d", stored, maxWindows);
    const int count = std::min(stored, maxWindows);
    QList<RestorableWindow> windows;
    for (int i = 0; i < count; ++i) {
        RestorableWindow window;
        const QVariant site = store.value(entryKey(i, u"windowSiteKey"_s));
        if (site.typeId() == QMetaType::QString)
            window.state.windowSiteKey = site.toString();
        window.state.showsKey = store.value(entryKey(i, u"showsKey"_s)).toBool();
        window.geometry = store.value(entryKey(i, u"geometry"_s)).toByteArray();
        windows.append(window);
    }
    return windows;
}

void save(QSettings& store, const QList<RestorableWindow>& windows)
{
    store.remove(groupKey);
    for (int i = 0; i < windows.size(); ++i) {
        store.setValue(entryKey(i, u"windowSiteKey"_s), windows.at(i).state.windowSiteKey);
        store.setValue(entryKey(i, u"showsKey"_s), windows.at(i).state.showsKey);
        store.setValue(entryKey(i, u"geometry"_s), windows.at(i).geometry);
    }
    store.setValue(groupKey + u'/' + countKey, int(windows.size()));
    store.sync();
}

QList<RestorableOverview> loadOverviews(const QSettings& store)
{
    bool ok = false;
    const int count = store.value(overviewGroupKey + u'/' + countKey).toInt(&ok);
    QList<RestorableOverview> windows;
    for (int i = 0; ok && i < count; ++i) {
        RestorableOverview window;
        const QVariant sites = store.value(entryKey(i, u"siteKeys"_s, overviewGroupKey));
        if (sites.typeId() == QMetaType::QString)
            window.state.siteKeys = OverviewValues::validSites(NightcastKit::Recents::keys(sites.toString()));
        window.state.showsKey = store.value(entryKey(i, u"showsKey"_s, overviewGroupKey), true).toBool();
        window.geometry = store.value(entryKey(i, u"geometry"_s, overviewGroupKey)).toByteArray();
        windows.append(window);
    }
    return windows;
}

void saveOverviews(QSettings& store, const QList<RestorableOverview>& windows)
{
    store.remove(overviewGroupKey);
    for (int i = 0; i < windows.size(); ++i) {
        // One JSON array of strings, as the recents are kept, so any key survives the INI format.
        store.setValue(entryKey(i, u"siteKeys"_s, overviewGroupKey),
                       NightcastKit::Recents::json(windows.at(i).state.siteKeys));
        store.setValue(entryKey(i, u"showsKey"_s, overviewGroupKey), windows.at(i).state.showsKey);
        store.setValue(entryKey(i, u"geometry"_s, overviewGroupKey), windows.at(i).geometry);
    }
    store.setValue(overviewGroupKey + u'/' + countKey, int(windows.size()));
    store.sync();
}

} // namespace NightcastMonitor::WindowRestoration
