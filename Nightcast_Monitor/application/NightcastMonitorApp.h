#pragma once

#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "Nightcast_Monitor/commands/WindowId.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QSettings;
class QTimer;
class QWidget;

namespace OwlcrestUI {
class AboutWindow;
} // namespace OwlcrestUI

namespace NightcastMonitor {

class AppActions;
class ChartWindow;
class OverviewWindow;
class OwnSitesWindow;
class RecentsView;
class SettingsView;
class ZoomActions;

// The application: it owns every window (any number of chart windows, and one each of the recents,
// settings, privacy, toolbar help and About windows), gives each chart window its items, and keeps the record
// of the open chart windows from which the next launch restores them. Nothing merges chart windows into
// tabs: each is a window of its own. GUI thread only; one per process.
class NightcastMonitorApp : public QObject
{
    Q_OBJECT

public:
    static QString appName();

    // Keeps its record in `store`, the application's own settings (this thread's object on the store).
    using StoreFactory = std::function<QSettings*()>;
    explicit NightcastMonitorApp(QObject* parent = nullptr);
    explicit NightcastMonitorApp(StoreFactory store, QObject* parent = nullptr);
    // Records the open chart windows, then closes every window.
    ~NightcastMonitorApp() override;

    // Brings back the chart windows of the last run, or opens one that follows the default site.
    void start();
    // Work that need not hold the first chart back: run once, from the event loop, after the first window
    // start() shows has painted its chart or failed to get one (ChartWindow::firstChartShown), after a
    // second at the latest, or right after start() when it shows no chart window. Asked before start().
    void afterFirstChart(std::function<void()> work) { m_afterFirstChart = std::move(work); }

    // Opens the window and returns it (see WindowId): a new chart window or overview, or the single window
    // of that kind, created the first time and brought forward after that.
    QWidget* openWindow(WindowId id);
    // A new chart window on `siteKey`, in front.
    ChartWindow* openChartWindow(const QString& siteKey);
    // Records the open chart windows and leaves the event loop.
    void quit();

    QList<ChartWindow*> chartWindows() const;
    QList<OverviewWindow*> overviewWindows() const { return m_overviewWindows; }
    // The chart window in front, or null when the active window is another one (or there is none).
    ChartWindow* activeChartWindow() const;
    // The single windows while they exist.
    RecentsView* recentsWindow() const;
    SettingsView* settingsWindow() const;
    OwnSitesWindow* ownSitesWindow() const;
    QWidget* privacyWindow() const { return m_privacyWindow; }
    QWidget* toolbarHelpWindow() const { return m_toolbarHelpWindow; }
    QWidget* aboutWindow() const;

    AppActions& actions() const { return *m_actions; }
    ZoomActions& zoomActions() const;
    QAction* newWindowAction() const;
    QAction* closeWindowAction() const;
    QAction* quitAction() const;
    QAction* settingsAction() const;

    // The record now: the open chart windows, as the next launch would restore them.
    QList<RestorableWindow> openChartWindows() const;
    QList<RestorableOverview> openOverviewWindows() const;

signals:
    void chartWindowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChartWindow* addChartWindow(const RestorableWindow& restored);
    OverviewWindow* addOverviewWindow(const RestorableOverview& restored);
    void adoptSingleWindow(QWidget* window);
    // Shows `window`, creating it with `create` first while there is none, and brings it forward.
    template<typename Window, typename Create> Window* openSingle(QPointer<Window>& window, Create create);
    QWidget* showSingle(QWidget* window);
    void record();
    void scheduleRecord();
    void runAfterFirstChart();

    StoreFactory m_store;
    // Each leaves the list when it is destroyed.
    QList<ChartWindow*> m_chartWindows;
    QList<OverviewWindow*> m_overviewWindows;
    QPointer<RecentsView> m_recentsWindow;
    QPointer<SettingsView> m_settingsWindow;
    QPointer<OwnSitesWindow> m_ownSitesWindow;
    QPointer<QWidget> m_privacyWindow;
    QPointer<QWidget> m_toolbarHelpWindow;
    QPointer<OwlcrestUI::AboutWindow> m_aboutWindow;

    AppActions* m_actions;

    // Geometry changes come in bursts while a window is dragged; they are written once it settles.
    QTimer* m_recordTimer;
    // Set once the record has been written for good (quitting, or the application going away), so that
    // windows closing afterwards are not taken for windows the user closed.
    bool m_recordingStopped = false;
    std::function<void()> m_afterFirstChart;
};

} // namespace NightcastMonitor
