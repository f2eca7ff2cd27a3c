// Renders the real overview window offscreen to a PNG for the README: six sites with the local chart
// service's made-up charts placed in the process's chart cache, so nothing is downloaded.
//
//   nightcast-overview-screenshot OUT.png [WIDTH]
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "tools/chart-server/ForecastChart.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: nightcast-overview-screenshot OUT.png [WIDTH]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private home, so the picture does not depend on (or touch) anyone's settings.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(u"cache"_s).toUtf8());
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::max(400, atoi(argv[2])) : 1140;

    const QStringList sites{u"Minneapolis"_s, u"Duluth"_s, u"Calgary"_s,
                            u"Toronto"_s,     u"Denver"_s, u"Tucson"_s};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (qsizetype i = 0; i < sites.size(); ++i) {
        // Fetched a few minutes apart, as a real session's would be.
        const QDateTime fetched = now.addSecs(-60 * (3 + 7 * i));
        chartCache().insert(sites.at(i), ChartImage{NightcastChartServer::chartPng(
                                                        sites.at(i), Starvault::cacheBustValue(fetched)),
                                                    fetched});
    }

    OverviewWindow window({.siteKeys = sites, .showsKey = true});
    window.resize(width, 900);
    window.show();
    const auto ready = [&window] {
        const QList<OverviewCell*> cells = window.cells();
        return std::all_of(cells.cbegin(), cells.cend(),
                           [](const OverviewCell* cell) { return !cell->model().image().isNull(); });
    };
    for (int turn = 0; turn < 1000 && !ready(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!ready()) {
        std::fprintf(stderr, "the charts did not show\n");
        return 1;
    }
    // Just tall enough that the grid needs no scrolling.
    auto* scroll = window.findChild<QScrollArea*>(u"overviewScrollArea"_s);
    for (int height = 300; height < 4000; height += 4) {
        window.resize(width, height);
        QCoreApplication::processEvents();
        if (scroll->verticalScrollBar()->maximum() == 0)
            break;
    }
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
