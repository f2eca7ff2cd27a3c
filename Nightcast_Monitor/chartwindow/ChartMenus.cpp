#include "Nightcast_Monitor/chartwindow/ChartMenus.h"

#include "NightcastKit/AppIdentity.h"
#include "Nightcast_Monitor/about/Acknowledgements.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "Nightcast_Monitor/chartwindow/ChartCommands.h"
#include "Nightcast_Monitor/chartwindow/ZoomCommands.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/help/HelpCommand.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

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
    if (!host.newWindow && !host.closeWindow && !host.quit)
        return;
    QMenu* file = addMenu(menuBar, u"File"_s, u"fileMenu"_s);
    for (QAction* item : {host.newWindow, host.newOverviewWindow, host.closeWindow})
        if (item)
            file->addAction(item);
    if (host.quit) {
        file->addSeparator();
        file->addAction(host.quit);
    }
}

void addViewMenu(QMenuBar* menuBar, const ChartActions& chart, const ChartWindowHost& host)
{
    QMenu* view = addMenu(menuBar, u"View"_s, u"viewMenu"_s);
    view->addActions(chart.viewItems());
    if (!host.zoom)
        return;
    view->addSeparator();
    view->addActions({host.zoom->zoomInAction(), host.zoom->zoomOutAction()});
    view->addSeparator();
    view->addActions(host.zoom->sizeItems());
}

void addHelpMenu(QMenuBar* menuBar, const ChartWindowHost& host)
{
    QMenu* help = addMenu(menuBar, u"Help"_s, u"helpMenu"_s);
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
}

} // namespace

OwlcrestUI::LocationCommands* build(QMenuBar* menuBar, const ChartCommands& commands, ChartActions* chart,
                                    const ChartWindowHost& host)
{
    addFileMenu(menuBar, host);

    QMenu* edit = addMenu(menuBar, u"Edit"_s, u"editMenu"_s);
    edit->addActions(chart->editItems());
    if (host.settings) {
        edit->addSeparator();
        edit->addAction(host.settings);
    }

    addViewMenu(menuBar, *chart, host);

    auto* location = new OwlcrestUI::LocationCommands(
        commands.useMyLocation.menuTitle, commands.chooseSite.menuTitle, std::nullopt,
        [chart, openWindow = host.openWindow](QMenu* menu) { fillRecentsRows(menu, *chart, openWindow); },
        menuBar);
    menuBar->addMenu(location);

    addHelpMenu(menuBar, host);
    return location;
}

} // namespace NightcastMonitor::ChartMenus
