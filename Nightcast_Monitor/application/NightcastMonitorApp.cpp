#include "Nightcast_Monitor/application/NightcastMonitorApp.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/about/Acknowledgements.h"
#include "Nightcast_Monitor/application/RecentsView.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/RememberedChartSize.h"
#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/AppActions.h"
#include "Nightcast_Monitor/commands/LocationCommandTable.h"
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"
#include "Nightcast_Monitor/ownsites/OwnSitesWindow.h"
#include "Nightcast_Monitor/sizing/WindowGeometry.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <utility>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// How long the geometry must stay put before it is written.
constexpr int geometrySettleMilliseconds = 500;
// The longest the work after the first chart waits for it.
constexpr int firstChartWaitMilliseconds = 1000;

} // namespace

QString NightcastMonitorApp::appName()
{
    return NightcastKit::AppIdentity::displayName;
}

NightcastMonitorApp::NightcastMonitorApp(QObject* parent)
    : NightcastMonitorApp(&AppGroup::standardStore, parent)
{}

NightcastMonitorApp::NightcastMonitorApp(StoreFactory store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_actions(new AppActions(
          {.openWindow = [this](WindowId id) { openWindow(id); }, .quit = [this] { quit(); }}, this))
    , m_recordTimer(new QTimer(this))
{
    // Night vision maps the shell's pictures (the splash's logo, the style's signs) as it maps charts.
    OwlcrestUI::Appearance::setNightVisionImageFilter(&NightVision::toRed);

    m_recordTimer->setSingleShot(true);
    m_recordTimer->setInterval(geometrySettleMilliseconds);
    connect(m_recordTimer, &QTimer::timeout, this, &NightcastMonitorApp::record);

    // However the event loop ends (Quit, the last window closed, the session ending), the record is
    // written while every window is still there to be read.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        record();
        m_recordingStopped = true;
        RememberedChartSize::flush();
    });
}

NightcastMonitorApp::~NightcastMonitorApp()
{
    // A first window that never showed a frame does not run it on its way out.
    m_afterFirstChart = {};
    record();
    m_recordingStopped = true;
    // Each deletion takes its window out of the list, so the list is walked as a copy.
    for (ChartWindow* window : chartWindows())
        delete window;
    for (OverviewWindow* window : overviewWindows())
        delete window;
    for (QWidget* window :
         {static_cast<QWidget*>(m_recentsWindow.data()), static_cast<QWidget*>(m_settingsWindow.data()),
          static_cast<QWidget*>(m_ownSitesWindow.data()), m_privacyWindow.data(), m_toolbarHelpWindow.data(),
          static_cast<QWidget*>(m_aboutWindow.data())})
        delete window;
    // The windows' loads were stopped, but they end only once their aborts are delivered; left suspended,
    // they would outlive the network manager and never end at all. So does the early download.
    ChartModel::stopEarlyDownload();
    ChartLoadLoop::endStoppedLoops(5000);
    RememberedChartSize::flush();
}

void NightcastMonitorApp::start()
{
    // Before the first window shows, so that it shows in the chosen look.
    OwlcrestUI::Appearance::applyStored();
    QSettings* const store = m_store();
    QList<RestorableWindow> windows = WindowRestoration::load(*store);
    const QList<RestorableOverview> overviews = WindowRestoration::loadOverviews(*store);
    if (windows.isEmpty() && overviews.isEmpty())
        windows.append(RestorableWindow{});
    // The first window's chart is asked for while the windows are built; that window's load then joins
    // the download, or takes what it brought.
    if (!windows.isEmpty())
        ChartModel::downloadEarly(ChartWindow::siteKey(windows.first().state));
    for (const RestorableWindow& restored : std::as_const(windows))
        addChartWindow(restored)->show();
    for (const RestorableOverview& restored : overviews)
        addOverviewWindow(restored)->show();
    if (ChartWindow* first = m_chartWindows.value(0)) {
        connect(first, &ChartWindow::firstChartShown, this, &NightcastMonitorApp::runAfterFirstChart);
        connect(first, &QObject::destroyed, this, &NightcastMonitorApp::runAfterFirstChart);
        // A download that takes its time holds nothing back for long.
        QTimer::singleShot(firstChartWaitMilliseconds, this, &NightcastMonitorApp::runAfterFirstChart);
    } else {
        QMetaObject::invokeMethod(this, &NightcastMonitorApp::runAfterFirstChart, Qt::QueuedConnection);
    }
    // Written once the windows have settled on screen, not between their building and their first frames;
    // a record that is the same as the stored one is not written at all.
    scheduleRecord();
}

QWidget* NightcastMonitorApp::openWindow(WindowId id)
{
    const auto openWindowFromView = [this](WindowId next) { openWindow(next); };
    switch (id) {
    case WindowId::chart:
        return showSingle(addChartWindow({}));
    case WindowId::overview:
        return showSingle(addOverviewWindow({.state = OverviewWindow::defaultState(), .geometry = {}}));
    case WindowId::recents:
        return openSingle(m_recentsWindow, [&] { return new RecentsView(openWindowFromView); });
    case WindowId::settings:
        return openSingle(m_settingsWindow, [&] { return new SettingsView(openWindowFromView); });
    case WindowId::ownSites:
        return openSingle(m_ownSitesWindow, [] { return new OwnSitesWindow; });
    case WindowId::importSites: {
        OwnSitesWindow* window = openSingle(m_ownSitesWindow, [] { return new OwnSitesWindow; });
        window->chooseImport();
        return window;
    }
    case WindowId::addSite:
        // Over the window it was asked from, when that is one of ours.
        OwnSitesWindow::openForm(QApplication::activeWindow(), std::nullopt);
        return QApplication::activeModalWidget();
    case WindowId::privacyPolicy:
        return openSingle(m_privacyWindow, [] {
            return new OwlcrestUI::PrivacyPolicyWindow(OwlcrestSite::App::nightcastMonitor);
        });
    case WindowId::toolbarHelp:
        return openSingle(m_toolbarHelpWindow, [] {
            return new OwlcrestUI::ToolbarHelpWindow(
                appName(), toolbarHelpItems(LocationCommandTable::make(), ChartCommandTable::make()), {});
        });
    case WindowId::about:
        if (!m_aboutWindow)
            m_aboutWindow = new OwlcrestUI::AboutWindow;
        // Its content is built afresh each time, as the version lines may have changed.
        m_aboutWindow->present(appName(), Acknowledgements::text(), Acknowledgements::dedication());
        return m_aboutWindow;
    }
    return nullptr;
}

template<typename Window, typename Create>
Window* NightcastMonitorApp::openSingle(QPointer<Window>& window, Create create)
{
    if (!window) {
        window = create();
        adoptSingleWindow(window);
    }
    showSingle(window);
    return window;
}

ChartWindow* NightcastMonitorApp::openChartWindow(const QString& siteKey)
{
    ChartWindow* window =
        addChartWindow({.state = {.windowSiteKey = siteKey, .showsKey = false}, .geometry = {}});
    showSingle(window);
    return window;
}

void NightcastMonitorApp::quit()
{
    record();
    m_recordingStopped = true;
    QCoreApplication::quit();
}

QList<ChartWindow*> NightcastMonitorApp::chartWindows() const
{
    return m_chartWindows;
}

ChartWindow* NightcastMonitorApp::activeChartWindow() const
{
    auto* window = qobject_cast<ChartWindow*>(QApplication::activeWindow());
    return m_chartWindows.contains(window) ? window : nullptr;
}

RecentsView* NightcastMonitorApp::recentsWindow() const
{
    return m_recentsWindow;
}

SettingsView* NightcastMonitorApp::settingsWindow() const
{
    return m_settingsWindow;
}

OwnSitesWindow* NightcastMonitorApp::ownSitesWindow() const
{
    return m_ownSitesWindow;
}

QWidget* NightcastMonitorApp::aboutWindow() const
{
    return m_aboutWindow;
}

ZoomActions& NightcastMonitorApp::zoomActions() const
{
    return m_actions->zoom();
}

QAction* NightcastMonitorApp::newWindowAction() const
{
    return m_actions->newWindow();
}

QAction* NightcastMonitorApp::closeWindowAction() const
{
    return m_actions->closeWindow();
}

QAction* NightcastMonitorApp::quitAction() const
{
    return m_actions->quit();
}

QAction* NightcastMonitorApp::settingsAction() const
{
    return m_actions->settings();
}

QList<RestorableWindow> NightcastMonitorApp::openChartWindows() const
{
    QList<RestorableWindow> windows;
    for (ChartWindow* window : chartWindows()) {
        // A closed window is hidden until it goes; it is not one to bring back.
        if (window->isVisible())
            windows.append({window->state(), WindowGeometry::save(window)});
    }
    return windows;
}

QList<RestorableOverview> NightcastMonitorApp::openOverviewWindows() const
{
    QList<RestorableOverview> windows;
    for (OverviewWindow* window : overviewWindows())
        if (window->isVisible())
            windows.append({window->state(), WindowGeometry::save(window)});
    return windows;
}

bool NightcastMonitorApp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        scheduleRecord();
        break;
    case QEvent::Hide:
        // Closing a window hides it at once; it is deleted later.
        if (!static_cast<QWidget*>(watched)->isVisible())
            record();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

ChartWindow* NightcastMonitorApp::addChartWindow(const RestorableWindow& restored)
{
    auto* window = new ChartWindow(restored.state, m_actions);
    window->setAttribute(Qt::WA_DeleteOnClose);
    for (QToolBar* toolbar : window->findChildren<QToolBar*>())
        OwlcrestUI::takesTabFocus(toolbar);
    if (!restored.geometry.isEmpty())
        WindowGeometry::restore(window, restored.geometry);

    connect(window, &ChartWindow::windowSiteKeyChanged, this, &NightcastMonitorApp::record);
    connect(window, &ChartWindow::showsKeyChanged, this, &NightcastMonitorApp::record);
    // By the time this runs the window is a plain QObject being destroyed: it is only compared, never
    // looked at.
    connect(window, &QObject::destroyed, this, [this, window] {
        m_chartWindows.removeOne(window);
        emit chartWindowsChanged();
    });
    window->installEventFilter(this);
    m_chartWindows.append(window);
    emit chartWindowsChanged();
    return window;
}

OverviewWindow* NightcastMonitorApp::addOverviewWindow(const RestorableOverview& restored)
{
    auto* window = new OverviewWindow(restored.state, m_actions,
                                      {.openSite = [this](const QString& key) { openChartWindow(key); }});
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!restored.geometry.isEmpty())
        WindowGeometry::restore(window, restored.geometry);
    connect(window, &OverviewWindow::siteKeysChanged, this, &NightcastMonitorApp::record);
    connect(window, &OverviewWindow::showsKeyChanged, this, &NightcastMonitorApp::record);
    connect(window, &QObject::destroyed, this, [this, window] { m_overviewWindows.removeOne(window); });
    window->installEventFilter(this);
    m_overviewWindows.append(window);
    return window;
}

void NightcastMonitorApp::adoptSingleWindow(QWidget* window)
{
    // These windows have no menu bar, but the application's keys work in them all the same. Ctrl+W is
    // their own: they close themselves with it, as with Escape.
    QList<QAction*> keys = m_actions->windowKeys();
    keys.removeOne(m_actions->closeWindow());
    window->addActions(keys);
}

QWidget* NightcastMonitorApp::showSingle(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void NightcastMonitorApp::record()
{
    m_recordTimer->stop();
    if (m_recordingStopped)
        return;
    QSettings* const store = m_store();
    // Each save writes the file through; one that would write what is there already is left out.
    if (const QList<RestorableWindow> windows = openChartWindows();
        windows != WindowRestoration::load(*store))
        WindowRestoration::save(*store, windows);
    if (const QList<RestorableOverview> overviews = openOverviewWindows();
        overviews != WindowRestoration::loadOverviews(*store))
        WindowRestoration::saveOverviews(*store, overviews);
}

void NightcastMonitorApp::runAfterFirstChart()
{
    if (const std::function<void()> work = std::exchange(m_afterFirstChart, {}))
        work();
}

void NightcastMonitorApp::scheduleRecord()
{
    if (!m_recordingStopped)
        m_recordTimer->start();
}

} // namespace NightcastMonitor
