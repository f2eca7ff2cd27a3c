#pragma once

#include "Nightcast_Monitor/commands/Command.h"
#include "Nightcast_Monitor/commands/LocationCommandTable.h"

#include <QCoreApplication>
#include <QList>
#include <array>

namespace OwlcrestUI {
struct ToolbarHelpItem;
} // namespace OwlcrestUI

namespace NightcastMonitor {

struct ChartMenuActions;

// A chart window's own commands: its toolbar's chart group, its items of the File, Edit and View menus and
// the recents menus' "Make This the Default Site". The location items and the application's are tables of
// their own (LocationCommandTable, AppCommandTable).
struct ChartCommandTable
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::ChartCommandTable)

public:
    // With the texts that name the chart service's host as it is set now.
    static ChartCommandTable make();

    Command toggleKey;
    Command openDetails;
    Command reload;
    Command copyChart;
    Command copyChartWithKey;
    Command saveChart;
    Command makeDefault;
};

// Where each group of commands goes, in order.
namespace CommandGroups {

using Member = Command ChartCommandTable::*;

// The toolbar: the location group (CommandGroups::toolbarLocation), a gap, then the chart group.
inline constexpr std::array<Member, 3> toolbarChart{
    &ChartCommandTable::toggleKey, &ChartCommandTable::openDetails, &ChartCommandTable::reload};
// The chart window's own items of the File menu, after the application's New items.
inline constexpr std::array<Member, 1> fileMenu{&ChartCommandTable::saveChart};
// The chart window's own items of the Edit and View menus; the canvas's context menu shows the Edit ones.
inline constexpr std::array<Member, 2> editMenu{&ChartCommandTable::copyChart,
                                                &ChartCommandTable::copyChartWithKey};
inline constexpr std::array<Member, 3> viewMenu{&ChartCommandTable::toggleKey, &ChartCommandTable::reload,
                                                &ChartCommandTable::openDetails};

} // namespace CommandGroups

// Whether a command under `rule` can be chosen, given the chart window in front (none: no chart window).
bool isAllowed(CommandEnabled rule, const ChartMenuActions* chart, bool isLocating = false);

// The toolbar help's rows, one per toolbar item, in the toolbar's order.
QList<OwlcrestUI::ToolbarHelpItem> toolbarHelpItems(const LocationCommandTable& location,
                                                    const ChartCommandTable& chart);

} // namespace NightcastMonitor
