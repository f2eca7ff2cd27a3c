#pragma once

#include "Nightcast_Monitor/sizing/WindowSizer.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace OwlcrestUI {
struct ToolbarHelpItem;
} // namespace OwlcrestUI

namespace NightcastMonitor {

struct ChartMenuActions;

// When a command can be chosen.
enum class CommandEnabled
{
    // Application items, and the zoom items, which leave a window that is no chart window alone.
    always,
    withChartWindow,
    // A chart window whose chart image has arrived.
    withChartImage,
    // A chart window that is not already locating.
    whileNotLocating,
};

// What a command that switches something on shows while it is on.
struct CommandWhenOn
{
    QString menuTitle{};
    QString toolTip{};
    QString symbol{};
};

// One command as the menus, the toolbar and the toolbar help show it.
struct Command
{
    QString objectName{};
    // With its "&" mnemonic, unique within its menu; plainTitle() gives the words alone.
    QString menuTitle{};
    // Empty for a command the toolbar does not show.
    QString toolbarLabel{};
    // Empty: the title.
    QString toolTip{};
    // The toolbar help's row; empty for a command without one.
    QString toolbarHelp{};
    // Empty: no icon.
    QString symbol{};
    // The first is the one menus show; the others are alternates that work as well.
    QList<QKeySequence> shortcuts{};
    CommandEnabled enabled = CommandEnabled::always;
    QAction::MenuRole menuRole = QAction::TextHeuristicRole;
    std::optional<CommandWhenOn> whenOn{};
};

// Every command of a chart window, its own and the application's it shows in its menus.
struct ChartCommands
{
    Command useMyLocation;
    Command chooseSite;
    Command recents;
    Command toggleKey;
    Command openDetails;
    Command reload;
    Command copyChart;
    Command copyChartWithKey;
    Command makeDefault;

    Command newWindow;
    Command newOverviewWindow;
    Command closeWindow;
    Command quit;
    Command settings;
    Command nightVision;
    // The user's own sites, at the end of the Location menu.
    Command addSite;
    Command manageOwnSites;
    Command importSites;

    Command zoomIn;
    Command zoomOut;
    // One per zoom step, in the order of WindowSizing::zoomSteps.
    std::array<Command, WindowSizing::zoomSteps.size()> zoomTo;
};

// Where each group of commands goes, in order.
namespace CommandGroups {

using Member = Command ChartCommands::*;

// The toolbar: the location group, a gap, then the chart group.
inline constexpr std::array<Member, 3> toolbarLocation{&ChartCommands::useMyLocation,
                                                       &ChartCommands::chooseSite, &ChartCommands::recents};
inline constexpr std::array<Member, 3> toolbarChart{&ChartCommands::toggleKey, &ChartCommands::openDetails,
                                                    &ChartCommands::reload};
// The chart window's own items of the Edit and View menus; the canvas's context menu shows the Edit ones.
inline constexpr std::array<Member, 2> editMenu{&ChartCommands::copyChart, &ChartCommands::copyChartWithKey};
inline constexpr std::array<Member, 3> viewMenu{&ChartCommands::toggleKey, &ChartCommands::reload,
                                                &ChartCommands::openDetails};

} // namespace CommandGroups

// The table, with the texts that name the chart service's host as it is set now.
ChartCommands chartCommands();

// The titles of the menus the chart window's menu bar holds besides the shell's Location menu.
namespace MenuTitles {
QString file();
QString edit();
QString view();
QString help();
} // namespace MenuTitles

// The menu title without its mnemonic marks, as other texts quote it.
QString plainTitle(const QString& menuTitle);

// How other texts point at a menu item: "View > Reload Chart (Ctrl+R)", the key left out when it has none.
QString menuReference(const QString& menu, const Command& command);

// Whether a command under `rule` can be chosen, given the chart window in front (none: no chart window).
bool isAllowed(CommandEnabled rule, const ChartMenuActions* chart, bool isLocating = false);

// The command's action: object name, title, toolbar label, tooltip, symbol (toolbar only), shortcuts and
// menu role; enabled only when its rule holds without a chart window.
QAction* makeAction(const Command& command, QObject* parent);

// The toolbar help's rows, one per toolbar item, in the toolbar's order.
QList<OwlcrestUI::ToolbarHelpItem> toolbarHelpItems(const ChartCommands& commands);

} // namespace NightcastMonitor
