/*
 * Assembles a window's menu bar from actions that the host and the chart's action set supply,
 * creating few of its own. Optional host entries are left out together with their separators. The
 * recents rows are produced by a callback handed to the Location menu, so they depend on the chart
 * state at the time it runs, not when the bar is built. Mnemonics are assigned to a menu or bar
 * only once its entries are in place, since they have to be distinct among them.
 */
#include "Nightcast_Monitor/chartwindow/ChartMenus.h"

#include "NightcastKit/AppIdentity.h"
#include "Nightcast_Monitor/about/Acknowledgements.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "Nightcast_Monitor/chartwindow/ChartCommands.h"
#include "Nightcast_Monitor/chartwindow/ZoomCommands.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/help/HelpCommand.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::ChartMenus {

QString appName()
{
    return NightcastKit::AppIdentity::displayName;
}

void fillRecentsRows(QMenu* menu, const ChartActions& chart, const OpenWindow& openWindow)
{
    // With chart actions present, the shared recents content supplies the rows, and its extra
    // callback appends the default-site action; otherwise a single item is made by hand below.
    if (const auto& actions = chart.chart()) {
        const OwlcrestUI::RecentsMenuContent content{
            .items = actions->recents,
            .manage = actions->manageRecents,
            .extra = [makeDefault = chart.makeDefault()](QMenu* into) { into->addAction(makeDefault); },
        };
        content.addTo(menu);
        return;
    }
    QAction* manage = menu->addAction(OwlcrestUI::uiString(u"recents.manage"_s, std::nullopt));
    manage->setObjectName(u"recentsManageAction"_s);
    // The lambda keeps its own copy of the function, as the parameter is only a reference and the
    // item is triggered later. An empty function makes the item do nothing.
    QObject::connect(manage, &QAction::triggered, manage, [openWindow] {
        if (openWindow)
            openWindow(u"recents"_s);
    });
}

namespace {

QMenu* addMenu(QMenuBar* menuBar, const QString& title, const QString& objectName)
{
    QMenu* menu = menuBar->addMenu(title);
    menu->setObjectName(objectName);
    return menu;
}

void addFileMenu(QMenuBar* menuBar, const ChartWindowHost& host)
{
    // Without any of these three the bar has no File menu, and Edit becomes its first menu.
    if (!host.newWindow && !host.closeWindow && !host.quit)
        return;
    QMenu* file = addMenu(menuBar, MenuTitles::file(), u"fileMenu"_s);
    for (QAction* item : {host.newWindow, host.newOverviewWindow, host.closeWindow})
        if (item)
            file->addAction(item);
    if (host.quit) {
        // If quit is the only entry, this separator comes first, and QMenu by default does not
        // show a leading separator.
        file->addSeparator();
        file->addAction(host.quit);
    }
}

void addViewMenu(QMenuBar* menuBar, const ChartActions& chart, const ChartWindowHost& host)
{
    QMenu* view = addMenu(menuBar, MenuTitles::view(), u"viewMenu"_s);
    view->addActions(chart.viewItems());
    if (host.nightVision) {
        view->addSeparator();
        view->addAction(host.nightVision);
    }
    // The zoom items come last, so a host without zoom ends the menu here with no trailing
    // separator.
    if (!host.zoom)
        return;
    view->addSeparator();
    view->addActions({host.zoom->zoomInAction(), host.zoom->zoomOutAction()});
    view->addSeparator();
    view->addActions(host.zoom->sizeItems());
}

void addHelpMenu(QMenuBar* menuBar, const ChartWindowHost& host)
{
    QMenu* help = addMenu(menuBar, MenuTitles::help(), u"helpMenu"_s);
    OwlcrestUI::OwlcrestHelpCommand{
        .appName = appName(),
        .app = OwlcrestSite::App::nightcastMonitor,
        .allowsUpdateChecks = true,
        .showsToolbarHelp = true,
        .showsPrivacyPolicy = true,
        .openWindow = host.openWindow,
    }
        .populate(help);
    // Linux desktops put About last in the Help menu, after a separator.
    help->addSeparator();
    const OwlcrestUI::AboutCommand about{
        .appName = appName(),
        .acknowledgements = Acknowledgements::text(),
        .dedication = Acknowledgements::dedication(),
        .openWindow = host.openWindow,
    };
    help->addAction(about.makeAction(help));
    // Runs after About has been added, so that item is taken into account with the shell's help
    // items.
    OwlcrestUI::Mnemonics::assignAll(help);
}

// Qt leaves F10 to the desktop on Linux, and most desktops expect it to open the window's first menu.
void addMenuBarKey(QMenuBar* menuBar)
{
    // This is the top-level widget at the time of the call, so the bar must already sit in its
    // window; otherwise the shortcut would land on whatever is topmost then.
    QWidget* window = menuBar->window();
    auto* openMenus = new QAction(window);
    openMenus->setObjectName(u"openMenuBarAction"_s);
    openMenus->setShortcut(QKeySequence(Qt::Key_F10));
    // Being the action's parent is not enough: Qt activates a shortcut only for an action added to
    // a widget.
    window->addAction(openMenus);
    // The bar is the connection's context because the action belongs to the window and may outlive
    // the bar.
    QObject::connect(openMenus, &QAction::triggered, menuBar, [menuBar] {
        // Looked up at each key press, so F10 follows the bar's current first entry.
        const QList<QAction*> menus = menuBar->actions();
        if (!menus.isEmpty())
            menuBar->setActiveAction(menus.first());
    });
}

} // namespace

OwlcrestUI::LocationCommands* build(QMenuBar* menuBar, const ChartCommands& commands, ChartActions* chart,
                                    const ChartWindowHost& host)
{
    addFileMenu(menuBar, host);

    QMenu* edit = addMenu(menuBar, MenuTitles::edit(), u"editMenu"_s);
    edit->addActions(chart->editItems());
    if (host.settings) {
        edit->addSeparator();
        edit->addAction(host.settings);
    }

    addViewMenu(menuBar, *chart, host);

    // The callback holds the chart pointer itself, so the chart actions must live as long as this
    // menu can call it. The host's function is copied, since the host is only borrowed for this
    // call.
    auto* location = new OwlcrestUI::LocationCommands(
        commands.useMyLocation.menuTitle, commands.chooseSite.menuTitle, std::nullopt,
        [chart, openWindow = host.openWindow](QMenu* menu) { fillRecentsRows(menu, *chart, openWindow); },
        menuBar);
    menuBar->addMenu(location);
    // The user's own site commands follow whatever the Location menu put in at construction; with
    // an empty list no separator is added either.
    if (!host.ownSites.isEmpty()) {
        location->addSeparator();
        location->addActions(host.ownSites);
    }

    addHelpMenu(menuBar, host);
    // The titles above carry their own letters; the shell's Location menu takes one that is left.
    OwlcrestUI::Mnemonics::assignAll(menuBar);
    addMenuBarKey(menuBar);
    return location;
}

} // namespace NightcastMonitor::ChartMenus
