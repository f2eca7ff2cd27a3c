#pragma once

#include "Nightcast_Monitor/chartwindow/ChartMenuActions.h"

#include <QList>
#include <QObject>
#include <optional>

class QAction;

namespace NightcastMonitor {

// The chart items of the View and Edit menus and the recents menus' "Make This the Default Site", each one
// QAction that the menu bar, the toolbar and the canvas's context menu all show, so a title, shortcut or
// enabled state cannot differ between them. They act through the ChartMenuActions they were last given.
class ChartActions : public QObject
{
    Q_OBJECT

public:
    explicit ChartActions(QObject* parent = nullptr);

    // The actions of the chart window in front, or none.
    void setChart(std::optional<ChartMenuActions> chart);
    const std::optional<ChartMenuActions>& chart() const { return m_chart; }

    QAction* toggleKey() const { return m_toggleKey; }
    QAction* reload() const { return m_reload; }
    QAction* openDetails() const { return m_openDetails; }
    QAction* copyChart() const { return m_copyChart; }
    QAction* copyChartWithKey() const { return m_copyChartWithKey; }
    QAction* makeDefault() const { return m_makeDefault; }

    // In menu order.
    QList<QAction*> viewItems() const { return {m_toggleKey, m_reload, m_openDetails}; }
    QList<QAction*> editItems() const { return {m_copyChart, m_copyChartWithKey}; }

    // The tooltip of the details item: the page lives on the chart service's host.
    static QString detailsHelp();

private:
    void refresh();

    std::optional<ChartMenuActions> m_chart;
    QAction* m_toggleKey;
    QAction* m_reload;
    QAction* m_openDetails;
    QAction* m_copyChart;
    QAction* m_copyChartWithKey;
    QAction* m_makeDefault;
    bool m_iconShowsKey = false;
};

} // namespace NightcastMonitor
