// Every kind of window in night vision, as the X server shows it: on a private Xvfb with a window manager,
// each window is taken from the screen and no pixel may carry green or blue above the night-vision
// threshold. The application's windows run in this process against the local chart server; the widget's
// editor and views run beside them.

#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/EditWidgetDialog.h"
#include "NightcastMonitorWidget/WidgetWindow.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/WindowId.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/WallClockWait.h"
#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;
using NightcastKit::NightVision::greenBlueThreshold;

namespace {

// The pixels of `image` with green or blue above the threshold, and the first of them.
struct Colourful
{
    qsizetype count = 0;
    QPoint first;
    QColor colour;
};

// Scans rows from the top, each from left to right. An image without pixels yields a count of 0,
// the same as a fully red one, so a count alone doesn't prove that anything was drawn.
Colourful colourful(const QImage& image)
{
    Colourful found;
    // One fixed 32-bit format lets every scan line be read as an array of QRgb, whatever format
    // the grab came in.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // The threshold itself is still allowed, and red is not looked at: a pixel of 255 red
            // with green and blue exactly at the threshold passes.
            if (qGreen(line[x]) > greenBlueThreshold || qBlue(line[x]) > greenBlueThreshold) {
                // The old value of the counter is compared, so position and colour come from the
                // first hit and later hits only add to the count.
                if (found.count++ == 0) {
                    found.first = QPoint(x, y);
                    found.colour = QColor::fromRgb(line[x]);
                }
            }
        }
    }
    return found;
}

// What the X server shows of the window: its own area, as the screen has it.
QImage onScreen(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

QString describe(const QString& name, const QImage& shot, const Colourful& found)
{
    return u"%1: %2 of %3 pixels carry green or blue, the first at %4,%5 (%6)"_s.arg(name)
        .arg(found.count)
        .arg(qsizetype(shot.width()) * shot.height())
        .arg(found.first.x())
        .arg(found.first.y())
        .arg(found.colour.name());
}

} // namespace

// Qt Test runs initTestCase first, then the one test function, then cleanupTestCase. Windows that
// stay colourful are gathered in m_faults and reported together at the end, so one run names them
// all.
class TestEndToEndNightVision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowIsRedOnly();

private:
    // Shows `window` alone on the screen and waits until what the screen shows of it is red only.
    void expectRedOnScreen(const QString& name, QWidget* window);

    QProcess m_windowManager;
    NightcastTest::ChartWindowFixture m_fixture;
    QStringList m_faults;
};

void TestEndToEndNightVision::initTestCase()
{
    // Checked before anything is started, so an absent tool is reported by name rather than as a
    // timeout further down.
    for (const QString& tool : {u"openbox"_s, u"xprop"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 qPrintable(tool + u" is missing: run scripts/setup.sh"_s));
    // A window manager stacks, frames and focuses the windows as a desktop does.
    const auto windowManagerReady = [] {
        // A window manager following the EWMH standard sets this property on the root window once
        // it is in charge, and xprop then prints a "window id". Each poll needs a new xprop, since
        // one run reads the property once.
        QProcess xprop;
        NightcastTest::startChild(xprop, u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
        return xprop.waitForFinished(15000) && xprop.readAllStandardOutput().contains("window id");
    };
    NightcastTest::startChild(m_windowManager, u"openbox"_s, {u"--sm-disable"_s});
    QVERIFY(m_windowManager.waitForStarted());
    // A started process is not yet managing windows, hence the poll. The second condition ends the
    // wait early if openbox exits, instead of using up the whole minute.
    NIGHTCAST_WAIT_VERIFY2(windowManagerReady() || m_windowManager.state() == QProcess::NotRunning, 60000,
                           "the window manager did not start");
    // The wait above also succeeds when the process has died, so this tells the two outcomes
    // apart.
    QCOMPARE(m_windowManager.state(), QProcess::Running);

    QString problem;
    QVERIFY2(m_fixture.start(problem), qPrintable(problem));
    m_fixture.reset();
    QSettings store;
    SplashRecord::markShown(SplashRecord::currentVersion(), store);
    // One site whose chart the server refuses, so the overview shows a placeholder tile beside charts.
    m_fixture.setFaults({{u"Madison"_s, QJsonObject{{u"status"_s, 404}}}});
    // Two recents give the overview two cells, the number cellsSettled waits for. Changing this
    // list means changing that count too.
    NightcastKit::setSharedRecentsJSON(*NightcastKit::AppGroup::defaults(),
                                       NightcastKit::Recents::json({u"Duluth"_s, u"Madison"_s}));
}

void TestEndToEndNightVision::cleanupTestCase()
{
    OwlcrestUI::Appearance::store(OwlcrestUI::AppearanceSetting::system);
    NightcastTest::stopChild(&m_windowManager);
}

void TestEndToEndNightVision::expectRedOnScreen(const QString& name, QWidget* window)
{
    // Another window lying over this one could show up in the grab. The hidden windows are not
    // brought back, so callers must show a window again before they use it.
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->windowType() != Qt::Desktop)
            other->hide();
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowExposed(window), qPrintable(name));
    // Drawn and on the screen once the screen shows it red; a window that stays colourful fails here.
    QImage shot;
    // Both live outside the lambda so that the last attempt's picture and count are still there
    // for the fault message.
    Colourful found;
    const bool red = NightcastTest::waitUntil(
        [&] {
            shot = onScreen(window);
            found = colourful(shot);
            // A failed grab has no pixels and so a count of 0; without the null test it would pass
            // as red.
            return !shot.isNull() && found.count == 0;
        },
        5000);
    if (!red)
        m_faults.append(describe(name, shot, found));
}

void TestEndToEndNightVision::everyWindowIsRedOnly()
{
    // The application starts before night vision is stored, so the chart window taken below has to
    // follow a change of appearance at run time.
    NightcastMonitorApp app;
    app.start();
    OwlcrestUI::Appearance::store(OwlcrestUI::AppearanceSetting::night);
    QVERIFY(OwlcrestUI::Appearance::nightVisionApplied());

    ChartWindow* chartWindow = app.chartWindows().value(0);
    QVERIFY(chartWindow);
    // The chart must have arrived before the window is judged, and the same image is used again
    // for the widget's chart view.
    NIGHTCAST_WAIT_VERIFY(!chartWindow->model().image().isNull(), 20000);
    auto* overview = qobject_cast<OverviewWindow*>(app.openWindow(WindowId::overview));
    QVERIFY(overview);
    overview->resize(900, 700);
    // A chart in one cell and the placeholder tile in the other.
    const auto cellsSettled = [&] {
        const auto cells = overview->findChildren<OverviewCell*>();
        // The count is needed because all_of is true for an empty list. A cell is settled with
        // either an image or an error: Duluth should bring the first, Madison's 404 the second.
        return cells.size() == 2 && std::ranges::all_of(cells, [](OverviewCell* cell) {
                   return !cell->model().image().isNull() || cell->model().errorMessage().has_value();
               });
    };
    NIGHTCAST_WAIT_VERIFY(cellsSettled(), 20000);

    expectRedOnScreen(u"chart window"_s, chartWindow);
    expectRedOnScreen(u"overview"_s, overview);
    for (QWidget* window : {static_cast<QWidget*>(chartWindow), static_cast<QWidget*>(overview)}) {
        // The static cast is unchecked, so any window added to the list above must be a
        // QMainWindow.
        for (QAction* item : static_cast<QMainWindow*>(window)->menuBar()->actions()) {
            QMenu* menu = item->menu();
            if (!menu)
                continue;
            // Checking the overview hid the chart window, so each window is shown again before its
            // menu opens over it.
            window->show();
            window->activateWindow();
            // popup() returns at once, where exec() would block until the menu was closed.
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            const QString name = window->objectName() + u" menu "_s + item->text();
            if (!QTest::qWaitForWindowExposed(menu)) {
                m_faults.append(name + u": did not open"_s);
            } else if (!NightcastTest::waitUntil([&] { return colourful(onScreen(menu)).count == 0; },
                                                 5000)) {
                const QImage shot = onScreen(menu);
                m_faults.append(describe(name, shot, colourful(shot)));
            }
            // An open popup holds mouse and keyboard input, so it goes before the next menu opens.
            menu->hide();
        }
    }

    chartWindow->show();
    // The picker is looked up straight afterwards, so this call has to return while the picker is
    // still open.
    chartWindow->chooseSite();
    if (auto* picker = chartWindow->findChild<SitePickerSheet*>())
        expectRedOnScreen(u"site picker"_s, picker);
    else
        m_faults.append(u"the site picker did not open"_s);

    const QList<std::pair<QString, WindowId>> singles{
        {u"Settings"_s, WindowId::settings},        {u"Recents"_s, WindowId::recents},
        {u"My Sites"_s, WindowId::ownSites},        {u"privacy"_s, WindowId::privacyPolicy},
        {u"toolbar help"_s, WindowId::toolbarHelp},
    };
    for (const auto& [name, id] : singles) {
        QWidget* window = app.openWindow(id);
        QVERIFY2(window, qPrintable(name));
        expectRedOnScreen(name, window);
    }
    // The single windows above left the chart window hidden; it is visible and asked to be active
    // again before the form is opened.
    chartWindow->show();
    chartWindow->activateWindow();
    QWidget* form = app.openWindow(WindowId::addSite);
    QVERIFY(form);
    expectRedOnScreen(u"Add Site form"_s, form);
    form->close();

    // The action is found by its object name, so this string must match the one the chart window
    // sets.
    chartWindow->findChild<QAction*>(u"aboutAction"_s)->trigger();
    QVERIFY(app.aboutWindow());
    expectRedOnScreen(u"About"_s, app.aboutWindow());

    // Shown by the helper rather than by exec(), which would wait for a click. Two buttons put
    // both a default and an ordinary one in the picture.
    QMessageBox box(QMessageBox::Warning, u"Nightcast Monitor"_s, u"The chart could not be copied."_s,
                    QMessageBox::Ok | QMessageBox::Cancel);
    expectRedOnScreen(u"message box"_s, &box);
    box.hide();

    OwlcrestUI::SplashScreenView splash(u"Nightcast Monitor"_s, std::nullopt);
    splash.resize(OwlcrestUI::SplashScreenView::fullSize.toSize());
    expectRedOnScreen(u"splash"_s, &splash);
    splash.hide();

    // The widget's editor, its chart, error and busy views, and its window.
    NightcastMonitorWidget::EditWidgetDialog editor(NightcastMonitorWidget::ChartConfigurationIntent{});
    expectRedOnScreen(u"widget editor"_s, &editor);
    editor.hide();
    const QImage chart = chartWindow->model().image();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The entry's contents differ between the three views: an image and no error here, an error
    // text and no image next, and neither for the busy view.
    NightcastMonitorWidget::ChartWidgetView widgetChart(NightcastMonitorWidget::ChartEntry{
        now, u"Duluth"_s, u"Duluth, Minnesota"_s, chart, std::nullopt, true, NightcastKit::Units::imperial});
    // Divides the pixel size by the image's device pixel ratio: 1200 by 600 pixels at ratio 2 give
    // a view of 600 by 300.
    widgetChart.resize(chart.deviceIndependentSize().toSize());
    expectRedOnScreen(u"widget chart view"_s, &widgetChart);
    widgetChart.hide();
    NightcastMonitorWidget::ChartWidgetView widgetError(
        NightcastMonitorWidget::ChartEntry{now, u"Madison"_s, u"Madison, Wisconsin"_s, std::nullopt,
                                           NightcastKit::ChartError::badStatus(404).description()});
    widgetError.resize(600, 300);
    expectRedOnScreen(u"widget error view"_s, &widgetError);
    widgetError.hide();
    NightcastMonitorWidget::ChartWidgetView widgetBusy(NightcastMonitorWidget::ChartEntry{
        now, u"Madison"_s, u"Madison, Wisconsin"_s, std::nullopt, std::nullopt});
    widgetBusy.resize(600, 300);
    expectRedOnScreen(u"widget busy view"_s, &widgetBusy);
    widgetBusy.hide();
    NightcastMonitorWidget::WidgetWindow widgetWindow(QSize(600, 300));
    expectRedOnScreen(u"widget window"_s, &widgetWindow);
    widgetWindow.hide();

    // Fails only now, with one line per fault, after every window has had its turn.
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(u'\n')));
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // Closing the windows should end their load loops; the test waits for the last one while the
    // application object still exists.
    NIGHTCAST_WAIT_COMPARE(ChartLoadLoop::liveLoops(), 0, 20000);
}

// The order matters: the server must run and the environment be set before QApplication is built,
// as that is when Qt picks its platform and connects to the display. The server is declared first
// and so destroyed last, after the application has let go of its connection.
int main(int argc, char** argv)
{
    NightcastTest::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return EXIT_FAILURE;
    }
    // The final 1 overwrites an inherited DISPLAY, so the windows never appear on the desktop of
    // whoever runs the test.
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // No session bus here: without an address, libdbus would start one through the X server.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    QApplication app(argc, argv);
    TestEndToEndNightVision test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_nightvision.moc"
