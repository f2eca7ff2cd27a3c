// Reloads a chart window and a widget of the widget host again and again against the chart service named
// by NIGHTCAST_CHART_HOST, a good answer and a failure in turn (through the chart server's faults file),
// and prints the process's resident memory, open descriptors and threads every 100 reloads of each.
//   soak_reload RELOADS FAULTS_FILE
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/network/Network.h"
#include "NightcastMonitorWidget/ChartProvider.h"
#include "NightcastMonitorWidget/WidgetController.h"
#include "NightcastMonitorWidget/WidgetHost.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Turns the event loop until `done` or 60 s; false when it timed out.
bool waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void writeFaults(const QString& path, bool failing)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(failing ? R"({"Minneapolis": {"status": 503}})" : "{}");
        file.commit();
    }
}

long statusField(const char* name)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void report(int reloads)
{
    const auto descriptors =
        QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    std::printf("%6d reloads  rss %6ld KiB  fds %4lld  threads %3ld\n", reloads, statusField("VmRSS"),
                static_cast<long long>(descriptors), statusField("Threads"));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: soak_reload RELOADS FAULTS_FILE\n");
        return 2;
    }
    const int reloads = QString::fromLocal8Bit(argv[1]).toInt();
    const QString faults = QString::fromLocal8Bit(argv[2]);

    NightcastMonitor::ChartWindow window;
    window.show();
    QTemporaryDir dir;
    NightcastMonitorWidget::WidgetHost host(
        std::make_unique<NightcastMonitorWidget::WidgetInstanceStore>(dir.filePath(u"widgets.conf"_s)),
        NightcastMonitorWidget::ChartProvider(
            NightcastKit::ChartService(NightcastKit::Network::sharedAccessManager())));
    host.start();
    NightcastMonitorWidget::WidgetController* widget = host.controllers().first();

    report(0);
    for (int i = 1; i <= reloads; ++i) {
        writeFaults(faults, i % 2 == 0);
        bool shown = false;
        const auto connection = QObject::connect(
            widget, &NightcastMonitorWidget::WidgetController::entryShown, [&shown] { shown = true; });
        window.reload();
        widget->reload();
        const bool finished = waitFor([&] { return shown && !window.model().isLoading(); });
        QObject::disconnect(connection);
        if (!finished) {
            std::fprintf(stderr, "reload %d did not finish within 60 s\n", i);
            return 1;
        }
        if (i % 100 == 0)
            report(i);
    }
    return 0;
}
