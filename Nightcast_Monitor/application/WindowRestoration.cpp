#include "Nightcast_Monitor/application/WindowRestoration.h"

#include "NightcastKit/SharedSettings.h"

#include <QSettings>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::WindowRestoration {

namespace {

const QString groupKey = u"chartWindows"_s;
const QString countKey = u"count"_s;

QString entryKey(int index, const QString& field)
{
    return groupKey + u'/' + QString::number(index) + u'/' + field;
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

} // namespace NightcastMonitor::WindowRestoration
