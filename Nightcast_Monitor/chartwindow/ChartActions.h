#pragma once

#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"
#include "Nightcast_Monitor/chartwindow/ChartMenuActions.h"

#include <QList>
#include <QObject>
#include <array>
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
    explicit ChartActions(const ChartCommandTable& commands = ChartCommandTable::make(),
                          QObject* parent = nullptr);

    // The actions of the chart window in front, or none.
    void setChart(std::optional<ChartMenuActions> chart);
    const std::optional<ChartMenuActions>& chart() const { return m_chart; }

    QAction* toggleKey() const { return m_toggleKey; }
    QAction* reload() const { return m_reload; }
    QAction* openDetails() const { return m_openDetails; }
    QAction* copyChart() const { return m_copyChart; }
    QAction* copyChartWithKey() const { return m_copyChartWithKey; }
    QAction* saveChart() const { return m_saveChart; }
    QAction* makeDefault() const { return m_makeDefault; }

    // The action of one of the chart commands above, or null for a command of the application.
    QAction* action(CommandGroups::Member command) const;
    template<std::size_t N> QList<QAction*> actions(const std::array<CommandGroups::Member, N>& group) const
    {
        QList<QAction*> result;
        for (const CommandGroups::Member command : group)
            result.append(action(command));
        return result;
    }

    // In menu order.
    QList<QAction*> fileItems() const { return actions(CommandGroups::fileMenu); }
    QList<QAction*> viewItems() const { return actions(CommandGroups::viewMenu); }
    QList<QAction*> editItems() const { return actions(CommandGroups::editMenu); }

private:
    void refresh();

    std::optional<ChartMenuActions> m_chart;
    Command m_toggleKeyCommand;
    QAction* m_toggleKey;
    QAction* m_reload;
    QAction* m_openDetails;
    QAction* m_copyChart;
    QAction* m_copyChartWithKey;
    QAction* m_saveChart;
    QAction* m_makeDefault;
    struct Item
    {
        CommandGroups::Member command;
        QAction* action;
        CommandEnabled enabled;
    };
    std::array<Item, 7> m_items;
    bool m_iconShowsKey = false;
};

} // namespace NightcastMonitor
