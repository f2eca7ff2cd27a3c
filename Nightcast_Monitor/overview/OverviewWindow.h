#pragma once

#include "NightcastKit/chart/ChartAge.h"
#include "Nightcast_Monitor/overview/OverviewValues.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace NightcastKit {
class UnitsPreference;
}

namespace NightcastMonitor {

template<typename T> class SharedSetting;
class AppActions;
class LegendView;
class OverviewCell;
class OverviewGrid;
class SitePickerSheet;

// The values an overview window keeps across launches.
struct OverviewWindowState
{
    QStringList siteKeys;
    bool showsKey = true;

    friend bool operator==(const OverviewWindowState&, const OverviewWindowState&) = default;
};

// What an overview window asks of the application besides its items.
struct OverviewHandlers
{
    // Opens the site in a chart window.
    std::function<void(const QString& siteKey)> openSite{};
};

// Several sites at a glance: the charts of a set of sites in a grid of one to three columns, each cell
// loading its site as a chart window would, one colour key under the grid. GUI thread only.
class OverviewWindow : public QMainWindow
{
    Q_OBJECT

public:
    // A new overview: the recents, newest first, at most OverviewValues::maximumSites.
    static OverviewWindowState defaultState();

    // `app`: the application's items its menus show, as a chart window's do (see ChartWindow).
    explicit OverviewWindow(OverviewWindowState state = defaultState(), const AppActions* app = nullptr,
                            OverviewHandlers handlers = {}, QWidget* parent = nullptr);
    ~OverviewWindow() override;

    OverviewWindowState state() const { return {siteKeys(), m_showsKey}; }
    QStringList siteKeys() const;
    QList<OverviewCell*> cells() const { return m_cells; }
    OverviewCell* cell(const QString& siteKey) const;
    bool showsKey() const { return m_showsKey; }
    void setShowsKey(bool shows);
    OverviewValues::KeyUnits keyUnits() const;
    int columns() const;
    // The open Add Site sheet, or null.
    SitePickerSheet* sitePicker() const;

    // Commands. Adding a site already shown, or past the maximum, changes nothing.
    bool addSite(const QString& siteKey);
    void removeSite(const QString& siteKey);
    void moveSite(int from, int to);
    void chooseSiteToAdd();
    void reloadAll();
    void toggleKey();
    void openSite(const QString& siteKey);
    // The whole overview with its key, as Copy Overview puts it on the clipboard.
    std::optional<QImage> overviewImage() const;
    void copyOverview();
    // The moment the grid is next repainted for its ages, if it will be: the earliest change of a cell's
    // age line, and only while the window is on screen.
    std::optional<QDateTime> ageTimerArmedFor() const { return m_ageTimer->armedFor(); }

signals:
    void siteKeysChanged();
    void showsKeyChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void showHeldCharts();
    OverviewCell* makeCell(const QString& siteKey);
    // The cell the cell commands act on: the focused one, or the last one focused while the focus is
    // elsewhere in the window (the menu bar, opened from the keyboard); -1 when there is none.
    int currentIndex() const;
    void moveCurrent(int by);
    void sitesChanged();
    void updatePresentation();
    void armAgeTimer();

    const AppActions* m_app;
    OverviewHandlers m_handlers;
    SharedSetting<int>* m_refreshHours;
    SharedSetting<NightcastKit::UnitsPreference>* m_unitsPreference;
    SharedSetting<QString>* m_defaultSiteKey;
    SharedSetting<QString>* m_ownSites;
    bool m_showsKey;
    bool m_appeared = false;
    QList<OverviewCell*> m_cells;
    QPointer<OverviewCell> m_current;

    QStackedWidget* m_pages;
    QScrollArea* m_scroll;
    OverviewGrid* m_grid;
    QLabel* m_keyTitle;
    LegendView* m_legend;
    QAction* m_toggleKey = nullptr;
    // The toggle's title while the key is hidden, and while it shows.
    std::pair<QString, QString> m_keyTitles;
    QAction* m_addSite = nullptr;
    QAction* m_copy = nullptr;
    QList<QAction*> m_cellActions;
    NightcastKit::ChartAge::ChangeTimer* m_ageTimer;
    QPointer<SitePickerSheet> m_sitePicker;
    // The site the open picker added; picking another replaces it rather than adding one more.
    QString m_pickedKey;
    QString m_pickerStart;
};

} // namespace NightcastMonitor
