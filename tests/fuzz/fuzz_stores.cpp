// The stores the processes read at start, from any file: the check that mends a damaged file before it is
// read, the shared settings (and keeping what they cannot read before a write), the application's window
// record and the widget host's record.
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/WidgetInstanceStore.h"
#include "NightcastSupport/SettingsStore.h"
#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace NightcastKit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static qint64 run = 0;
    const QByteArray input = NightcastFuzz::bytes(data, size);
    // Mending is done once: what it gives reads as it stands.
    const auto checked = NightcastSupport::SettingsStore::check(input);
    if (checked.verdict == NightcastSupport::SettingsStore::Verdict::mended)
        FUZZ_CHECK(NightcastSupport::SettingsStore::check(checked.text).verdict ==
                   NightcastSupport::SettingsStore::Verdict::intact);

    // One file, each input with a time of its own: QSettings and the stores, which live for the process,
    // take a file of the same size and time for the one they read before.
    const QString path = dir.filePath(QStringLiteral("store.conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++run),
                         QFileDevice::FileModificationTime);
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
        // What was there and did not read as a list is kept; when every copy is taken, nothing is written.
        const QString copyKey = QString(SettingsKeys::recentSites) + SettingsKeys::unreadableSuffix;
        if (before.isValid() && before.typeId() != QMetaType::QString)
            FUZZ_CHECK(store.contains(copyKey));
        FUZZ_CHECK(sharedRecentsJSON(store) == QStringLiteral("[\"Lyon\"]") ||
                   store.contains(copyKey + QStringLiteral(".16")));

        const QList<NightcastMonitor::RestorableWindow> windows =
            NightcastMonitor::WindowRestoration::load(store);
        FUZZ_CHECK(windows.size() <= NightcastMonitor::WindowRestoration::maxWindows);
    }
    const QList<NightcastMonitorWidget::WidgetInstance> widgets =
        NightcastMonitorWidget::WidgetInstanceStore(path).load();
    FUZZ_CHECK(widgets.size() <= NightcastMonitorWidget::WidgetInstanceStore::maxInstances);
    for (const auto& widget : widgets)
        FUZZ_CHECK(!widget.id.isEmpty());
    return 0;
}
