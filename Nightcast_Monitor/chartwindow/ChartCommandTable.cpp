/*
 * Builds the table of a chart window's commands, decides when a command may be chosen and lists
 * the rows of the toolbar help. make() fills in texts, symbols, shortcuts and enable rules;
 * ChartActions turns them into actions and hands each rule back to isAllowed whenever the front
 * window changes. toolbarHelpItems follows the CommandGroups arrays, so their order is the order
 * of the rows.
 */
#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"

#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/chartwindow/ChartMenuActions.h"
#include "Nightcast_Monitor/commands/MenuTitles.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

ChartCommandTable ChartCommandTable::make()
{
    // Going through QUrl leaves the bare host name for the texts: a port such as :8443 drops out.
    // The name is fixed in the table, so a later change of host shows only in a newly made one.
    const QString host = QUrl(u"https://"_s + NightcastKit::Starvault::host()).host();
    ChartCommandTable table;
    // Designated initializers must keep the order in which Command declares its fields; a field
    // left out keeps its default. The plain texts describe the key while hidden, whenOn while
    // shown.
    table.toggleKey = {
        .objectName = u"toggleKeyAction"_s,
        .menuTitle = tr("Show Chart &Key"),
        .toolbarLabel = tr("Chart Key"),
        .toolTip = tr("Show the color key under the chart"),
        .toolbarHelp = tr("Shows or hides the color key under the chart."),
        .symbol = u"list.bullet.rectangle"_s,
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_L)},
        .enabled = CommandEnabled::withChartWindow,
        .whenOn = CommandWhenOn{tr("Hide Chart &Key"), tr("Hide the color key under the chart"),
                                u"list.bullet.rectangle.fill"_s},
    };
    table.openDetails = {
        .objectName = u"openDetailsAction"_s,
        .menuTitle = tr("Open &Details Page"),
        .toolbarLabel = tr("Details"),
        .toolTip = tr("Open this site's page on %1").arg(host),
        .toolbarHelp = tr("Opens this site's page on %1 in your browser.").arg(host),
        .symbol = u"safari"_s,
        .enabled = CommandEnabled::withChartWindow,
    };
    // Ctrl+R stands first because the first shortcut is the one menus show; F5 works as an
    // alternate.
    table.reload = {
        .objectName = u"reloadAction"_s,
        .menuTitle = tr("&Reload Chart"),
        .toolbarLabel = tr("Reload"),
        .toolTip = tr("Download the chart again"),
        .symbol = u"arrow.clockwise"_s,
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)},
        .enabled = CommandEnabled::withChartWindow,
    };
    // The help quotes the menu item it stands beside, so it follows that item's title and key.
    table.reload.toolbarHelp =
        tr("Downloads the chart again. The same as %1.").arg(menuReference(MenuTitles::view(), table.reload));
    table.copyChart = {
        .objectName = u"copyChartAction"_s,
        .menuTitle = tr("&Copy Chart"),
        // Also the desktop's copy key; with no chart the item is off and a selected error text gets it.
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_C)},
        .enabled = CommandEnabled::withChartImage,
    };
    table.copyChartWithKey = {
        .objectName = u"copyChartWithKeyAction"_s,
        .menuTitle = tr("Copy Chart with &Key"),
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C)},
        .enabled = CommandEnabled::withChartImage,
    };
    // Follows the window: with the key when the window shows it.
    table.saveChart = {
        .objectName = u"saveChartAction"_s,
        .menuTitle = tr("&Save Chart As…"),
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_S)},
        .enabled = CommandEnabled::withChartImage,
    };
    table.makeDefault = {
        .objectName = u"makeDefaultAction"_s,
        .menuTitle = tr("Make This the &Default Site"),
        .enabled = CommandEnabled::withChartWindow,
    };
    return table;
}

// Callers pass null for no chart window, which leaves only the always rule true.
bool isAllowed(CommandEnabled rule, const ChartMenuActions* chart, bool isLocating)
{
    switch (rule) {
    case CommandEnabled::always:
        return true;
    case CommandEnabled::withChartWindow:
        return chart != nullptr;
    case CommandEnabled::withChartImage:
        // The copy callback stands for the image having arrived, and Save Chart As depends on it
        // too. A window still loading can therefore reload but neither copy nor save.
        return chart != nullptr && chart->copyChart.has_value();
    case CommandEnabled::whileNotLocating:
        return chart != nullptr && !isLocating;
    }
    // Reached only by a value outside the enumerators, which leaves the command disabled. With no
    // default label, compilers can warn when a new enumerator has no case.
    return false;
}

QList<OwlcrestUI::ToolbarHelpItem> toolbarHelpItems(const LocationCommandTable& location,
                                                    const ChartCommandTable& chart)
{
    QList<OwlcrestUI::ToolbarHelpItem> items;
    const auto add = [&items](const Command& command) {
        items.append(OwlcrestUI::ToolbarHelpItem(std::nullopt, command.symbol, command.toolbarLabel,
                                                 command.toolbarHelp));
    };
    // The two tables have different member pointer types, so each group needs its own loop.
    // Location rows come first, then key, details and reload.
    for (const auto member : CommandGroups::toolbarLocation)
        add(location.*member);
    for (const CommandGroups::Member member : CommandGroups::toolbarChart)
        add(chart.*member);
    return items;
}

} // namespace NightcastMonitor
