#include "Nightcast_Monitor/application/NightcastMonitorApp.h"

#include "NightcastKit/LegendLayout.h"
#include "NightcastKit/SharedSettings.h"
#include "NightcastKit/Starvault.h"
#include "Nightcast_Monitor/application/RecentsView.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "Nightcast_Monitor/sizing/ZoomCommands.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// How long the geometry must stay put before it is written.
constexpr int geometrySettleMilliseconds = 500;

QList<OwlcrestUI::ToolbarHelpItem> toolbarHelpItems()
{
    using OwlcrestUI::ToolbarHelpItem;
    const QString host = QUrl(u"https://"_s + Starvault::host()).host();
    const QString reloadShortcut = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
    return {
        ToolbarHelpItem::locationArrow(u"Use My Location"_s,
                                       u"Switches this window to the Nightcast Chart nearest to you."_s),
        ToolbarHelpItem::locationPin(
            u"Choose Site"_s,
            u"Choose the site this window shows, from the list of Nightcast Chart sites."_s),
        ToolbarHelpItem::recents(
            u"The sites you showed lately, newest first, to switch this window back to one quickly. Manage "
            u"Recents opens the list, where you can open a site in a new window, make it the default or "
            u"remove it."_s),
        ToolbarHelpItem(std::nullopt, u"list.bullet.rectangle"_s, u"Chart Key"_s,
                        u"Shows or hides the color key under the chart."_s),
        ToolbarHelpItem(std::nullopt, u"safari"_s, u"Details"_s,
                        u"Opens this site's page on "_s + host + u" in your browser."_s),
        ToolbarHelpItem(
            std::nullopt, u"arrow.clockwise"_s, u"Reload"_s,
            u"Downloads the chart again. The same as View > Reload Chart (%1)."_s.arg(reloadShortcut)),
    };
}

QAction* makeAction(QObject* parent, const QString& objectName, const QString& text,
                    const QKeySequence& shortcut)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    return action;
}

// The window's menu of that name; one is added (after the others) should the window not have it.
QMenu* menuNamed(QMenuBar* bar, const QString& objectName, const QString& title)
{
    if (auto* menu = bar->findChild<QMenu*>(objectName, Qt::FindDirectChildrenOnly))
        return menu;
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(objectName);
    return menu;
}

} // namespace

QString NightcastMonitorApp::appName()
{
    return u"Nightcast Monitor"_s;
}

QString NightcastMonitorApp::chartWindowID()
{
    return u"chart"_s;
}

QString NightcastMonitorApp::recentsWindowID()
{
    return u"recents"_s;
}

QString NightcastMonitorApp::settingsWindowID()
{
    return u"settings"_s;
}

NightcastMonitorApp::NightcastMonitorApp(QObject* parent)
    : NightcastMonitorApp(&AppGroup::standardStore, parent)
{}

NightcastMonitorApp::NightcastMonitorApp(StoreFactory store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_zoomCommands(new ZoomCommands(this))
    , m_newWindow(makeAction(this, u"newWindowAction"_s, u"New Window"_s, QKeySequence(Qt::CTRL | Qt::Key_N)))
    , m_closeWindow(
          makeAction(this, u"closeWindowAction"_s, u"Close Window"_s, QKeySequence(Qt::CTRL | Qt::Key_W)))
    , m_quit(makeAction(this, u"quitAction"_s, u"Quit"_s, QKeySequence(Qt::CTRL | Qt::Key_Q)))
    , m_settings(
          makeAction(this, u"settingsAction"_s, u"Settings…"_s, QKeySequence(Qt::CTRL | Qt::Key_Comma)))
    , m_recordTimer(new QTimer(this))
{
    m_quit->setMenuRole(QAction::QuitRole);
    m_settings->setMenuRole(QAction::PreferencesRole);
    connect(m_newWindow, &QAction::triggered, this, [this] { openWindow(chartWindowID()); });
    connect(m_closeWindow, &QAction::triggered, this, [] {
        if (QWidget* window = QApplication::activeWindow())
            window->close();
    });
    connect(m_quit, &QAction::triggered, this, &NightcastMonitorApp::quit);
    connect(m_settings, &QAction::triggered, this, [this] { openWindow(settingsWindowID()); });

    m_recordTimer->setSingleShot(true);
    m_recordTimer->setInterval(geometrySettleMilliseconds);
    connect(m_recordTimer, &QTimer::timeout, this, &NightcastMonitorApp::record);

    // However the event loop ends (Quit, the last window closed, the session ending), the record is
    // written while every window is still there to be read.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        record();
        m_recordingStopped = true;
    });
}

NightcastMonitorApp::~NightcastMonitorApp()
{
    record();
    m_recordingStopped = true;
    // Each deletion takes its window out of the list, so the list is walked as a copy.
    for (ChartWindow* window : chartWindows())
        delete window;
    for (QWidget* window :
         {static_cast<QWidget*>(m_recentsWindow.data()), static_cast<QWidget*>(m_settingsWindow.data()),
          m_privacyWindow.data(), m_toolbarHelpWindow.data()})
        delete window;
}

void NightcastMonitorApp::start()
{
    // Before the first window shows, so that it shows in the chosen look.
    OwlcrestUI::Appearance::applyStored();
    QList<RestorableWindow> windows = WindowRestoration::load(*m_store());
    if (windows.isEmpty())
        windows.append(RestorableWindow{});
    for (const RestorableWindow& restored : std::as_const(windows))
        addChartWindow(restored)->show();
    record();
}

QWidget* NightcastMonitorApp::openWindow(const QString& id)
{
    if (id == chartWindowID()) {
        ChartWindow* window = addChartWindow({});
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    if (id == recentsWindowID()) {
        if (!m_recentsWindow) {
            m_recentsWindow = new RecentsView([this](const QString& next) { openWindow(next); });
            adoptSingleWindow(m_recentsWindow);
        }
        return showSingle(m_recentsWindow);
    }
    if (id == settingsWindowID()) {
        if (!m_settingsWindow) {
            m_settingsWindow = new SettingsView([this](const QString& next) { openWindow(next); });
            adoptSingleWindow(m_settingsWindow);
        }
        return showSingle(m_settingsWindow);
    }
    if (id == OwlcrestUI::PrivacyPolicyWindow::windowID) {
        if (!m_privacyWindow) {
            m_privacyWindow = new OwlcrestUI::PrivacyPolicyWindow(OwlcrestSite::App::nightcastMonitor);
            adoptSingleWindow(m_privacyWindow);
        }
        return showSingle(m_privacyWindow);
    }
    if (id == OwlcrestUI::ToolbarHelp::windowID) {
        if (!m_toolbarHelpWindow) {
            m_toolbarHelpWindow = new OwlcrestUI::ToolbarHelpWindow(appName(), toolbarHelpItems(), {});
            adoptSingleWindow(m_toolbarHelpWindow);
        }
        return showSingle(m_toolbarHelpWindow);
    }
    return nullptr;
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

QList<RestorableWindow> NightcastMonitorApp::openChartWindows() const
{
    QList<RestorableWindow> windows;
    for (ChartWindow* window : chartWindows()) {
        // A closed window is hidden until it goes; it is not one to bring back.
        if (window->isVisible())
            windows.append({window->state(), window->saveGeometry()});
    }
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
    auto* window = new ChartWindow(restored.state);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Said before the window is first shown: dropping the full-screen button from a window on screen
    // makes X11 windows be created anew, which window managers may then leave undecorated.
    OwlcrestUI::WindowChrome::disableFullScreen(window);
    window->setOpenWindow([this](const QString& id) { openWindow(id); });
    for (QToolBar* toolbar : window->findChildren<QToolBar*>())
        OwlcrestUI::takesTabFocus(toolbar);

    if (QWidget* canvas = window->takeCentralWidget()) {
        auto* sizer = new WindowSizer(canvas);
        const auto resize = [window, sizer] {
            sizer->update(window->model().layoutSize(), window->showsKey() ? LegendLayout::height : 0);
        };
        connect(&window->model(), &ChartModel::nativeSizeChanged, sizer, resize);
        connect(window, &ChartWindow::showsKeyChanged, sizer, resize);
        resize();
        // Only the first window of a new version shows the splash; the wrapper decides which.
        window->setCentralWidget(new OwlcrestUI::SplashScreen(canvas, appName()));
    }
    if (!restored.geometry.isEmpty())
        window->restoreGeometry(restored.geometry);
    buildMenus(window);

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

void NightcastMonitorApp::buildMenus(ChartWindow* window)
{
    // The window brings Edit and View with its chart items, Location and Help; the application puts its
    // File menu in front and its own items after the window's.
    QMenuBar* bar = window->menuBar();
    bar->insertMenu(bar->actions().value(0), fileMenu(bar));

    QMenu* edit = menuNamed(bar, u"editMenu"_s, u"Edit"_s);
    edit->addSeparator();
    edit->addAction(m_settings);

    QMenu* view = menuNamed(bar, u"viewMenu"_s, u"View"_s);
    view->addSeparator();
    view->addAction(m_zoomCommands->zoomInAction());
    view->addAction(m_zoomCommands->zoomOutAction());
    view->addSeparator();
    view->addAction(m_zoomCommands->actualSizeAction());
    view->addAction(m_zoomCommands->threeQuartersSizeAction());
    view->addAction(m_zoomCommands->twoThirdsSizeAction());
    view->addAction(m_zoomCommands->halfSizeAction());
}

QMenu* NightcastMonitorApp::fileMenu(QWidget* parent) const
{
    auto* file = new QMenu(u"File"_s, parent);
    file->setObjectName(u"fileMenu"_s);
    file->addAction(m_newWindow);
    file->addAction(m_closeWindow);
    file->addSeparator();
    file->addAction(m_quit);
    return file;
}

void NightcastMonitorApp::adoptSingleWindow(QWidget* window)
{
    // These windows have no menu bar, but the application's keys work in them all the same. Ctrl+W is
    // their own: they close themselves with it, as with Escape.
    window->addActions({m_newWindow, m_quit, m_settings});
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
    WindowRestoration::save(*m_store(), openChartWindows());
}

void NightcastMonitorApp::scheduleRecord()
{
    if (!m_recordingStopped)
        m_recordTimer->start();
}

} // namespace NightcastMonitor
