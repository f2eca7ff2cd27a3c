// An overview of twelve sites against one chart window, both from charts already at hand (held in memory
// by the process, or kept in the chart store on disk at a start without the service): the time until every
// chart is painted, and the heap each window takes while it shows them. Prints figures as ratios to the
// chart window measured in the same run; asserts nothing.
//
//   bench_overview [rounds]      (default 15; rounds alternate, the first of each kind is a warm-up)
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "tools/chart-server/ForecastChart.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

const QStringList sites{u"Minneapolis"_s, u"Duluth"_s,  u"Calgary"_s,  u"Toronto"_s,
                        u"Denver"_s,      u"Seattle"_s, u"Chicago"_s,  u"Boston"_s,
                        u"Tucson"_s,      u"Ottawa"_s,  u"Montreal"_s, u"Canberra"_s};

struct Sample
{
    double milliseconds = 0;
    double heapMegabytes = 0;
};

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Builds the window, shows it, runs the event loop until `ready`, then paints it whole: the moment every
// chart is on screen. The heap is read then, against the heap before the window was built.
template<typename Window>
Sample measure(const std::function<Window*()>& make, const std::function<bool(Window*)>& ready)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const size_t before = heapInUse();
    QElapsedTimer timer;
    timer.start();
    Window* window = make();
    window->show();
    while (!ready(window))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->repaint();
    const Sample sample{timer.nsecsElapsed() / 1e6, double(heapInUse() - before) / (1024.0 * 1024.0)};
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(u"cache"_s).toUtf8());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(2, atoi(argv[1])) : 15;

    // No splash: it would hold the chart window's content back in the first round.
    SplashRecord::markShown(SplashRecord::currentVersion(), *ShellSettings::settings());
    // The charts the process already holds, fresh, so no window downloads.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& key : sites)
        chartCache().insert(
            key, ChartImage{NightcastChartServer::chartPng(key, Starvault::cacheBustValue(now)), now});

    const std::function<ChartWindow*()> chart = [] {
        return new ChartWindow({.windowSiteKey = sites.first(), .showsKey = true});
    };
    const std::function<bool(ChartWindow*)> chartReady = [](ChartWindow* w) {
        return !w->model().image().isNull();
    };
    const std::function<OverviewWindow*()> overview = [] {
        return new OverviewWindow({.siteKeys = sites, .showsKey = true});
    };
    const std::function<bool(OverviewWindow*)> overviewReady = [](OverviewWindow* w) {
        const QList<OverviewCell*> cells = w->cells();
        return std::all_of(cells.cbegin(), cells.cend(),
                           [](const OverviewCell* cell) { return !cell->model().image().isNull(); });
    };

    // From the store: nothing in memory at each window's start, and no chart service to ask (the build's
    // placeholder host), as at a start offline.
    std::vector<double> storedRatios, storedChart, storedOverview;
    {
        auto store = ChartStore::kept();
        for (const QString& key : sites)
            if (!store || !store->write(key, chartCache().value(key)))
                return 1;
        const QHash<QString, ChartImage> held = chartCache();
        for (int round = 0; round < rounds; ++round) {
            chartCache().clear();
            const Sample one = measure(chart, chartReady);
            chartCache().clear();
            const Sample twelve = measure(overview, overviewReady);
            if (round == 0)
                continue;
            storedChart.push_back(one.milliseconds);
            storedOverview.push_back(twelve.milliseconds);
            storedRatios.push_back(twelve.milliseconds / one.milliseconds);
        }
        chartCache() = held;
    }

    std::vector<double> chartTimes, overviewTimes, chartHeap, overviewHeap, ratios;
    for (int round = 0; round < rounds; ++round) {
        const Sample one = measure(chart, chartReady);
        const Sample twelve = measure(overview, overviewReady);
        if (round == 0)
            continue;
        chartTimes.push_back(one.milliseconds);
        overviewTimes.push_back(twelve.milliseconds);
        chartHeap.push_back(one.heapMegabytes);
        overviewHeap.push_back(twelve.heapMegabytes);
        ratios.push_back(twelve.milliseconds / one.milliseconds);
    }

    // Where the overview's time goes: decoding its charts alone, as the models decode them.
    std::vector<double> decodeTimes;
    for (int round = 1; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& key : sites) {
            QBuffer buffer;
            buffer.setData(chartCache().value(key).data);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QImage image = reader.read();
            if (image.isNull())
                return 1;
        }
        decodeTimes.push_back(timer.nsecsElapsed() / 1e6);
    }

    QFile load(u"/proc/loadavg"_s);
    const QByteArray loadavg = load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("?");
    std::printf("rounds measured: %zu (after one warm-up of each), /proc/loadavg: %s\n", chartTimes.size(),
                loadavg.constData());
    std::printf("one chart window, to its chart painted:   median %.1f ms, heap %.2f MB\n",
                median(chartTimes), median(chartHeap));
    std::printf("overview of %lld sites, to all painted:    median %.1f ms, heap %.2f MB\n",
                static_cast<long long>(sites.size()), median(overviewTimes), median(overviewHeap));
    std::printf("decoding the %lld charts alone:             median %.1f ms\n",
                static_cast<long long>(sites.size()), median(decodeTimes));
    std::printf("time ratio (overview / chart window): median of per-round ratios %.2f (aim < 1.5)\n",
                median(ratios));
    std::printf("from the chart store, service away: chart window %.1f ms, overview %.1f ms, ratio %.2f\n",
                median(storedChart), median(storedOverview), median(storedRatios));
    std::printf("heap ratio (overview / chart window): %.2f (aim < 2)\n",
                median(overviewHeap) / median(chartHeap));
    return 0;
}
