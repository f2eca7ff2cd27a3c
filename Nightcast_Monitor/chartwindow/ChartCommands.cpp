/*
 * Describes the commands a chart window shows as plain data and turns single entries into
 * QActions. chartCommands fills one table through three helpers, for location, chart and
 * application items, and then completes the reload help, which quotes the finished reload entry.
 * makeAction, isAllowed and toolbarHelpItems read such entries, so titles, shortcuts and enable
 * rules are set in one place. The small title functions supply translated menu names and the
 * wording with which one text points at a menu item.
 */
#include "Nightcast_Monitor/chartwindow/ChartCommands.h"

#include "NightcastKit/chart/Starvault.h"
#include "Nightcast_Monitor/chartwindow/ChartMenuActions.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"

#include <QCoreApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// Gives the free functions here a tr() with a fixed translation context. Translations are looked
// up by that context name, so changing the string would lose the existing ones.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::ChartCommands)
};

// Keeps the menu titles in a context of their own, so they can be translated apart from the
// command texts.
class MenuTitleTexts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::MenuTitles)
};

} // namespace

namespace {

// Sets no enable rule, so a size item keeps the default, always, and stays available without a
// chart window. The arguments are taken by value and moved into the result.
Command sizeCommand(QString objectName, QString title, QList<QKeySequence> shortcuts = {})
{
    return {.objectName = std::move(objectName),
            .menuTitle = std::move(title),
            .shortcuts = std::move(shortcuts)};
}

// The toolbar's location group and the Location menu.
void addLocationCommands(ChartCommands& commands)
{
    // The one entry with the whileNotLocating rule: it goes off while a search for the position
    // runs, which keeps a second one from being started from it.
    commands.useMyLocation = {
        .objectName = u"useMyLocationAction"_s,
        .menuTitle = Texts::tr("&Use My Location"),
        .toolbarLabel = Texts::tr("Use My Location"),
        .toolTip = Texts::tr("Switch this window to the Nightcast Chart nearest to you"),
        .toolbarHelp = Texts::tr("Switches this window to the Nightcast Chart nearest to you."),
        .symbol = u"location"_s,
        .enabled = CommandEnabled::whileNotLocating,
    };
    // This rule ignores locating, so a site can still be picked by hand while the position is
    // being sought.
    commands.chooseSite = {
        .objectName = u"chooseSiteAction"_s,
        .menuTitle = Texts::tr("&Choose Site…"),
        .toolbarLabel = Texts::tr("Choose Site"),
        .toolTip = Texts::tr("Choose the site for this window"),
        .toolbarHelp =
            Texts::tr("Choose the site this window shows, from the list of Nightcast Chart sites."),
        .symbol = u"mappin.and.ellipse"_s,
        .enabled = CommandEnabled::withChartWindow,
    };
    // The shell's recents menu brings its own title; the toolbar help names it the same way.
    commands.recents = {
        .objectName = u"recentsMenuButton"_s,
        .menuTitle = OwlcrestUI::uiString(u"recents.title"_s, std::nullopt),
        .toolbarLabel = OwlcrestUI::uiString(u"recents.title"_s, std::nullopt),
        .toolTip = Texts::tr("Switch this window to a recent site, or manage your recents"),
        .toolbarHelp = Texts::tr("The sites you showed lately, newest first, to switch this window "
                                 "back to one quickly. Manage Recents opens the list, where you can "
                                 "open a site in a new window, make it the default or remove it."),
        .symbol = u"clock.arrow.circlepath"_s,
    };
}

// The chart window's own items: toolbar, View and Edit menus, recents menus.
void addChartCommands(ChartCommands& commands, const QString& host)
{
    // The plain fields hold the texts for a hidden key and whenOn those for a shown one. Object
    // name and shortcut are the same in both states.
    commands.toggleKey = {
        .objectName = u"toggleKeyAction"_s,
        .menuTitle = Texts::tr("Show Chart &Key"),
        .toolbarLabel = Texts::tr("Chart Key"),
        .toolTip = Texts::tr("Show the color key under the chart"),
        .toolbarHelp = Texts::tr("Shows or hides the color key under the chart."),
        .symbol = u"list.bullet.rectangle"_s,
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_L)},
        .enabled = CommandEnabled::withChartWindow,
        .whenOn = CommandWhenOn{Texts::tr("Hide Chart &Key"), Texts::tr("Hide the color key under the chart"),
                                u"list.bullet.rectangle.fill"_s},
    };
    // The host is put into the texts now, so a table built before a change of host keeps the old
    // name.
    commands.openDetails = {
        .objectName = u"openDetailsAction"_s,
        .menuTitle = Texts::tr("Open &Details Page"),
        .toolbarLabel = Texts::tr("Details"),
        .toolTip = Texts::tr("Open this site's page on %1").arg(host),
        .toolbarHelp = Texts::tr("Opens this site's page on %1 in your browser.").arg(host),
        .symbol = u"safari"_s,
        .enabled = CommandEnabled::withChartWindow,
    };
    // toolbarHelp stays empty here because its text is built from this entry's own title and
    // shortcut; chartCommands adds it once the entry is complete.
    commands.reload = {
        .objectName = u"reloadAction"_s,
        .menuTitle = Texts::tr("&Reload Chart"),
        .toolbarLabel = Texts::tr("Reload"),
        .toolTip = Texts::tr("Download the chart again"),
        .symbol = u"arrow.clockwise"_s,
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)},
        .enabled = CommandEnabled::withChartWindow,
    };
    commands.copyChart = {
        .objectName = u"copyChartAction"_s,
        .menuTitle = Texts::tr("&Copy Chart"),
        // Also the desktop's copy key; with no chart the item is off and a selected error text gets it.
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_C)},
        .enabled = CommandEnabled::withChartImage,
    };
    // Alt sets this apart from Copy Chart's Ctrl+Shift+C. Qt treats a sequence shared by two
    // enabled actions in the same scope as ambiguous and triggers neither.
    commands.copyChartWithKey = {
        .objectName = u"copyChartWithKeyAction"_s,
        .menuTitle = Texts::tr("Copy Chart with &Key"),
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C)},
        .enabled = CommandEnabled::withChartImage,
    };
    commands.makeDefault = {
        .objectName = u"makeDefaultAction"_s,
        .menuTitle = Texts::tr("Make This the &Default Site"),
        .enabled = CommandEnabled::withChartWindow,
    };
}

// The application's items that every chart window's menus show.
void addApplicationCommands(ChartCommands& commands)
{
    // None of the entries in this function names an enable rule, so they take always and work with
    // no chart window in front.
    commands.newWindow = {.objectName = u"newWindowAction"_s,
                          .menuTitle = Texts::tr("&New Window"),
                          .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_N)}};
    commands.newOverviewWindow = {.objectName = u"newOverviewWindowAction"_s,
                                  .menuTitle = Texts::tr("New &Overview Window"),
                                  .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}};
    commands.closeWindow = {.objectName = u"closeWindowAction"_s,
                            .menuTitle = Texts::tr("&Close Window"),
                            .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_W)}};
    // The role is stated because Qt otherwise guesses it from the title, which changes with
    // translation. On macOS it moves the item into the application menu.
    commands.quit = {.objectName = u"quitAction"_s,
                     .menuTitle = Texts::tr("&Quit"),
                     .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Q)},
                     .menuRole = QAction::QuitRole};
    // Checked while night vision is on; any chart window switches it for every window.
    commands.nightVision = {.objectName = u"nightVisionAction"_s,
                            .menuTitle = Texts::tr("&Night Vision"),
                            .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}};
    commands.addSite = {.objectName = u"addSiteAction"_s, .menuTitle = Texts::tr("&Add Site…")};
    commands.manageOwnSites = {.objectName = u"manageOwnSitesAction"_s,
                               .menuTitle = Texts::tr("&Manage My Sites…")};
    commands.importSites = {.objectName = u"importSitesAction"_s, .menuTitle = Texts::tr("&Import Sites…")};
    // Carries an explicit role for the same reason as Quit: on macOS Qt places it in the
    // application menu whatever the language.
    commands.settings = {.objectName = u"settingsAction"_s,
                         .menuTitle = Texts::tr("&Settings…"),
                         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                         .menuRole = QAction::PreferencesRole};
    // "Ctrl++" needs Shift on most layouts; Ctrl+= is the same key without it.
    commands.zoomIn = {
        .objectName = u"zoomInAction"_s,
        .menuTitle = Texts::tr("Zoom &In"),
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}};
    commands.zoomOut = {.objectName = u"zoomOutAction"_s,
                        .menuTitle = Texts::tr("Zoom &Out"),
                        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Minus)}};
    // One per zoom step, smallest first, as WindowSizing::zoomSteps lists them.
    commands.zoomTo = {
        sizeCommand(u"halfSizeAction"_s, Texts::tr("&Half Size")),
        sizeCommand(u"twoThirdsSizeAction"_s, Texts::tr("&Two Thirds Size")),
        sizeCommand(u"threeQuartersSizeAction"_s, Texts::tr("Three &Quarters Size")),
        sizeCommand(u"actualSizeAction"_s, Texts::tr("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)})};
}

} // namespace

ChartCommands chartCommands()
{
    // Parsing as a URL reduces the setting to its host name, so a port does not appear in the
    // tooltip or help. Text that QUrl cannot parse gives an empty name.
    const QString host = QUrl(u"https://"_s + NightcastKit::Starvault::host()).host();
    // Command's fields have default initializers, so whatever the helpers leave out is empty or at
    // its default rather than indeterminate.
    ChartCommands commands;
    addLocationCommands(commands);
    // Must run before the reload help is built below, which reads the title and first shortcut set
    // here. The three helpers fill separate members and do not depend on each other.
    addChartCommands(commands, host);
    addApplicationCommands(commands);
    // The help quotes the menu item it stands beside, so it follows that item's title and key.
    commands.reload.toolbarHelp = Texts::tr("Downloads the chart again. The same as %1.")
                                      .arg(menuReference(MenuTitles::view(), commands.reload));
    return commands;
}

namespace MenuTitles {

// The menu titles are functions rather than constants so that the translation is looked up at each
// call, after a translator has been installed. They keep their mnemonic for the menu bar;
// menuReference strips it.
QString file()
{
    return MenuTitleTexts::tr("&File");
}

QString edit()
{
    return MenuTitleTexts::tr("&Edit");
}

QString view()
{
    return MenuTitleTexts::tr("&View");
}

QString help()
{
    return MenuTitleTexts::tr("&Help");
}

} // namespace MenuTitles

QString plainTitle(const QString& menuTitle)
{
    return OwlcrestUI::Mnemonics::stripped(menuTitle);
}

QString menuReference(const QString& menu, const Command& command)
{
    // Both parts lose their mnemonic: "&Edit" and "&Copy Chart" give "Edit > Copy Chart".
    const QString reference = plainTitle(menu) + u" > "_s + plainTitle(command.menuTitle);
    // Keeps first() below from being called on an empty list, which Qt does not allow. Open
    // Details Page has no shortcut and so ends here as "View > Open Details Page".
    if (command.shortcuts.isEmpty())
        return reference;
    // Only the first shortcut is quoted, the one menus show, so Copy Chart adds " (Ctrl+Shift+C)"
    // and its alternate Ctrl+C is left out. NativeText spells the keys as the platform does, with
    // symbols on macOS.
    return reference + u" ("_s + command.shortcuts.first().toString(QKeySequence::NativeText) + u")"_s;
}

// A null chart means that no chart window is in front; then only the always rule holds, whatever
// isLocating says.
bool isAllowed(CommandEnabled rule, const ChartMenuActions* chart, bool isLocating)
{
    switch (rule) {
    case CommandEnabled::always:
        return true;
    case CommandEnabled::withChartWindow:
        return chart != nullptr;
    case CommandEnabled::withChartImage:
        // The presence of the copy callback marks the image as arrived. A window without it still
        // passes withChartWindow, so Reload is on while both copy items are off.
        return chart != nullptr && chart->copyChart.has_value();
    case CommandEnabled::whileNotLocating:
        return chart != nullptr && !isLocating;
    }
    // Only a value outside the enumerators gets here, and it leaves the command disabled. A new
    // enumerator needs a case above or its commands stay off.
    return false;
}

// The parent owns the action; with a null parent the caller has to delete it. whenOn is not read,
// so a command that switches something starts with its off texts and symbol, and the caller
// changes them later.
QAction* makeAction(const Command& command, QObject* parent)
{
    auto* action = new QAction(command.menuTitle, parent);
    action->setObjectName(command.objectName);
    // Without a label of its own, the action keeps the icon text that Qt derives from the title.
    if (!command.toolbarLabel.isEmpty())
        action->setIconText(command.toolbarLabel);
    if (!command.toolTip.isEmpty())
        action->setToolTip(command.toolTip);
    if (!command.symbol.isEmpty()) {
        action->setIcon(OwlcrestUI::systemSymbol(command.symbol));
        // The toolbar shows the symbols; the menus keep to their titles.
        action->setIconVisibleInMenu(false);
    }
    // Replaces the whole list of shortcuts; the first becomes the primary one that menus display,
    // so the order in the table matters.
    action->setShortcuts(command.shortcuts);
    action->setMenuRole(command.menuRole);
    // Null stands for no chart window, so commands that need one start disabled until their owner
    // applies the rule again with a real window.
    action->setEnabled(isAllowed(command.enabled, nullptr));
    return action;
}

QList<OwlcrestUI::ToolbarHelpItem> toolbarHelpItems(const ChartCommands& commands)
{
    QList<OwlcrestUI::ToolbarHelpItem> items;
    // The braced list copies both arrays and needs them to have one type, so this loop compiles
    // only while the two groups are equally long. With three each it gives six rows, from Use My
    // Location to Reload.
    for (const auto& group : {CommandGroups::toolbarLocation, CommandGroups::toolbarChart})
        for (const CommandGroups::Member member : group) {
            // The member pointer picks the entry out of the table passed in, so that table must
            // come from chartCommands, or the reload row would lack its help text.
            const Command& command = commands.*member;
            items.append(OwlcrestUI::ToolbarHelpItem(std::nullopt, command.symbol, command.toolbarLabel,
                                                     command.toolbarHelp));
        }
    return items;
}

} // namespace NightcastMonitor
