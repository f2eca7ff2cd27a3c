#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/key/Units.h"
#include "Nightcast_Monitor/chartwindow/ChartMenuActions.h"
#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class QLabel;
class QMimeData;
class QTemporaryDir;

namespace NightcastMonitor {

class AppActions;
class ChartActions;
class ChartCanvas;
class ChartLoadLoop;
class ChartToolbar;
class ChartModel;
class StatusLine;
class NearestSiteFinder;
class SitePickerSheet;
class WindowSizer;

// The values a chart window keeps across launches.
struct ChartWindowState
{
    // Empty: follow the default site.
    QString windowSiteKey;
    bool showsKey = false;

    friend bool operator==(const ChartWindowState&, const ChartWindowState&) = default;
};

// One window, one site: the chart of the window's own site, or of the default site while none was chosen
// for it, refreshed by its load loop, with the key under it on request. It builds its own toolbar, menu
// bar, sizer and splash from what the application gives it. GUI thread only.
class ChartWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `app`: the application's items its menus show; without them it has no File menu, Settings, night
    // vision, zoom or own-site items, and opens no other window.
    explicit ChartWindow(ChartWindowState state = {}, const AppActions* app = nullptr,
                         QWidget* parent = nullptr);
    ~ChartWindow() override;

    ChartWindowState state() const { return {m_windowSiteKey, m_showsKey}; }
    // The site a window made from `state` shows first: its own, or the default site.
    static QString siteKey(const ChartWindowState& state);

    const QString& windowSiteKey() const { return m_windowSiteKey; }
    void setWindowSiteKey(const QString& key);
    bool showsKey() const { return m_showsKey; }
    void setShowsKey(bool shows);

    QString effectiveSiteKey() const;
    std::optional<NightcastKit::SiteLocation> location() const;
    NightcastKit::Units resolvedUnits() const;
    QString title() const;
    QString statusText() const;
    int reloadCount() const { return m_reloadCount; }
    // The identity of the running load loop; none before the first showing.
    std::optional<LoadIdentity> loadIdentity() const;
    QString recentsJSON() const { return m_recentsJSON->value(); }

    ChartModel& model() const { return *m_model; }
    NearestSiteFinder& finder() const { return *m_finder; }
    bool isLocating() const;
    bool showsSitePicker() const;
    bool showsLocationError() const;

    // The recent sites the catalog knows, newest first, each switching this window to it.
    QList<OwlcrestUI::RecentsMenuItem> recentItems();
    // What this window offers to the menu bar, the toolbar and the context menu, from its current state.
    ChartMenuActions menuActions();
    OwlcrestUI::LocationMenuActions locationMenuActions();

    // Commands.
    void manageRecents();
    void makeDefault();
    void reload();
    void toggleKey();
    void openDetails();
    void pickRecent(const QString& key);
    void chooseSite();
    void useMyLocation();
    void copyChart(bool withKey);
    // Asks for a file in a save dialog (the site's name offered) and writes the chart there as PNG, with
    // the key when the window shows it.
    void saveChart();
    // Writes the chart as the window shows it (with the key or not) to `path` as PNG, replacing the file
    // only once the whole image is written. False with the reason in `problem` when it cannot.
    bool writeChart(const QString& path, QString* problem = nullptr) const;
    // What dragging the chart out of the window carries: the image, and a PNG file of it (in a folder of
    // the window's own, removed with the window) for file managers. Null without a chart.
    std::unique_ptr<QMimeData> chartDragData();

signals:
    void windowSiteKeyChanged();
    void showsKeyChanged();
    void effectiveSiteKeyChanged();
    void statusTextChanged();
    // The window has painted its first chart, or its first load ended without one: sent once, from the
    // event loop after that paint.
    void firstChartShown();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the toolbar, the menu bar, the canvas inside its sizer and splash, and the status line.
    void assemble();
    // Re-reads every input and reacts to what changed: a new site, a restarted loop, the presentation.
    void inputsChanged();
    void siteChanged(const QString& key);
    void finderStateChanged();
    void showLocationAlert(const QString& message);
    void updatePresentation();
    double keyHeight() const;
    // The chart as saved and dragged: with the key when the window shows it.
    std::optional<QImage> shownChartImage() const;
    void dragChart();
    void releaseWrites();

    SharedSetting<QString>* m_defaultSiteKey;
    SharedSetting<QString>* m_recentsJSON;
    SharedSetting<int>* m_refreshHours;
    SharedSetting<NightcastKit::UnitsPreference>* m_unitsPreference;
    QString m_windowSiteKey;
    bool m_showsKey;
    ChartModel* m_model;
    NearestSiteFinder* m_finder;
    QPointer<SitePickerSheet> m_sitePicker;
    QPointer<QMessageBox> m_locationAlert;
    int m_reloadCount = 0;
    const AppActions* m_app;

    ChartLoadLoop* m_loop;
    ChartActions* m_actions = nullptr;
    ChartCanvas* m_canvas;
    WindowSizer* m_sizer;
    ChartToolbar* m_toolbar = nullptr;
    OwlcrestUI::LocationCommands* m_locationMenu = nullptr;
    StatusLine* m_statusLine;

    // The site the window showed when its inputs last settled, and whether it has appeared yet: a
    // change of site before the first appearance is not a site change.
    QString m_shownSiteKey;
    bool m_appeared = false;
    // Whether this window still holds the store's writes back (RememberedChartSize::hold).
    bool m_holdsWrites = false;
    QString m_shownStatus;
    // Holds the files dragged charts leave for the drop target, which may read them after the drag ends.
    std::unique_ptr<QTemporaryDir> m_dragFolder;
};

} // namespace NightcastMonitor
