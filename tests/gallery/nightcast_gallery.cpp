// Usage: nightcast-gallery OUTPUT_FOLDER LANGUAGE
// Renders the application's and the widget's windows offscreen in one language (en, es, de, fr) against the
// local chart server, to PNG files for review: a chart window with its key, Settings, the site picker, an
// Overview of a metric and an imperial site, About, the widget's editor and its error view. docs/ holds the
// reviewed renderings.
#include "NightcastKit/Translations.h"
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/EditWidgetDialog.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace {

// Showing the widget and running the pending events lets it lay itself out before it is grabbed.
// The widget stays open afterwards, and the image format follows from the suffix of `path`.
bool save(QWidget* widget, const QString& path)
{
    widget->show();
    QApplication::processEvents();
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: nightcast-gallery OUTPUT_FOLDER LANGUAGE\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[2]);
    LibraryLanguage::setHostLocalizations(NightcastKit::Translations::install({language}));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    const auto file = [&](const QString& name) { return out.filePath(name + u'-' + language + u".png"_s); };

    NightcastTest::ChartWindowFixture fixture;
    QString problem;
    if (!fixture.start(problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    fixture.reset();

    // The splash has been seen, so the window shows its chart at once.
    QCoreApplication::setOrganizationName(u"larkspur"_s);
    QCoreApplication::setApplicationName(u"NightcastMonitor"_s);
    {
        QSettings store;
        SplashRecord::markShown(SplashRecord::currentVersion(), store);
    }

    // The Overview shows the recent sites: one metric, one imperial, so its key line names the units.
    NightcastKit::setSharedRecentsJSON(*NightcastKit::AppGroup::defaults(),
                                       NightcastKit::Recents::json({u"Calgary"_s, u"Duluth"_s}));

    bool ok = true;
    NightcastMonitorApp application;
    application.start();
    auto* window = qobject_cast<ChartWindow*>(application.chartWindows().value(0));
    if (!window)
        return 1;
    window->findChild<QAction*>(u"toggleKeyAction"_s)->trigger();
    if (!QTest::qWaitFor([&] { return !window->model().image().isNull() && window->showsKey(); }, 30000)) {
        std::fprintf(stderr, "the chart did not arrive\n");
        return 1;
    }
    // At the chart's own size, so every label of the key is readable.
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window)) {
        const int before = window->width();
        application.zoomActions().findChild<QAction*>(u"actualSizeAction"_s)->trigger();
        if (!QTest::qWaitFor([&] { return window->width() != before; }, 2000))
            std::fprintf(stderr, "the window kept its size\n");
    }
    ok &= save(window, file(u"chart-window-with-key"_s));

    window->chooseSite();
    if (auto* picker = window->findChild<SitePickerSheet*>()) {
        ok &= save(picker, file(u"site-picker"_s));
        picker->close();
    } else {
        ok = false;
    }
    if (QWidget* settings = application.openWindow(WindowId::settings))
        ok &= save(settings, file(u"settings"_s));
    else
        ok = false;
    if (QWidget* overview = application.openWindow(WindowId::overview)) {
        const auto arrived = [overview] {
            const auto cells = overview->findChildren<OverviewCell*>(u"overviewCell"_s);
            return !cells.isEmpty() &&
                   std::all_of(cells.cbegin(), cells.cend(), [](const OverviewCell* cell) {
                       return !cell->model().image().isNull() && !cell->model().isLoading();
                   });
        };
        if (!QTest::qWaitFor(arrived, 30000))
            std::fprintf(stderr, "the overview's charts did not arrive\n");
        // Wide enough for two cells and the key beneath at a readable size.
        overview->resize(1140, 580);
        ok &= save(overview, file(u"overview"_s));
    } else {
        ok = false;
    }
    window->findChild<QAction*>(u"aboutAction"_s)->trigger();
    if (QWidget* about = application.aboutWindow())
        ok &= save(about, file(u"about"_s));
    else
        ok = false;

    NightcastMonitorWidget::EditWidgetDialog editor(NightcastMonitorWidget::ChartConfigurationIntent{});
    ok &= save(&editor, file(u"widget-editor"_s));
    NightcastMonitorWidget::ChartWidgetView error(NightcastMonitorWidget::ChartEntry{
        QDateTime::currentDateTimeUtc(), u"Madison"_s, u"Madison, Wisconsin"_s, std::nullopt,
        NightcastKit::ChartError::badStatus(503).description()});
    error.resize(382, 191);
    ok &= save(&error, file(u"widget-error"_s));
    return ok ? 0 : 1;
}
