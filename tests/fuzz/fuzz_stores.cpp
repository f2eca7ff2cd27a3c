// The stores the processes read at start, from any file: the shared settings (and keeping what they
// cannot read before a write), the application's window record and the widget host's record.
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/WidgetInstanceStore.h"
#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace NightcastKit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static int run = 0;
    // A new name each time: QSettings takes a file of the same size and time for the one it read before.
    const QString path = dir.filePath(QString::number(++run) + QStringLiteral(".conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(NightcastFuzz::bytes(data, size));
    }
    {
        QSettings store(path, QSettings::IniFormat);
        FUZZ_CHECK(ChartRefresh::hours(sharedRefreshHours(store)) == sharedRefreshHours(store));
        sharedSiteKey(store);
        sharedRecentsJSON(store);
        sharedUnitsPreference(store);
        const qint64 limit = sharedMaxChartBytes(store);
        FUZZ_CHECK(limit >= 1024 * 1024 && limit <= qint64(1024) * 1024 * 1024);

        const QVariant before = store.value(SettingsKeys::recentSites);
        setSharedRecentsJSON(store, QStringLiteral("[\"Lyon\"]"));
        // What was there and did not read as a list is kept, unless a copy was kept before.
        const QString copyKey = QString(SettingsKeys::recentSites) + SettingsKeys::unreadableSuffix;
        if (before.isValid() && before.typeId() != QMetaType::QString)
            FUZZ_CHECK(store.contains(copyKey));
        FUZZ_CHECK(sharedRecentsJSON(store) == QStringLiteral("[\"Lyon\"]"));

        const QList<NightcastMonitor::RestorableWindow> windows =
            NightcastMonitor::WindowRestoration::load(store);
        FUZZ_CHECK(windows.size() <= NightcastMonitor::WindowRestoration::maxWindows);
    }
    const QList<NightcastMonitorWidget::WidgetInstance> widgets =
        NightcastMonitorWidget::WidgetInstanceStore(path).load();
    FUZZ_CHECK(widgets.size() <= NightcastMonitorWidget::WidgetInstanceStore::maxInstances);
    for (const auto& widget : widgets)
        FUZZ_CHECK(!widget.id.isEmpty());
    QFile::remove(path);
    return 0;
}
