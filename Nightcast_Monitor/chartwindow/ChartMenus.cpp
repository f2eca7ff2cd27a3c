#include "Nightcast_Monitor/chartwindow/ChartMenus.h"

#include "NightcastKit/AppIdentity.h"
#include "Nightcast_Monitor/application/Acknowledgements.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/help/HelpCommand.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::ChartMenus {

namespace {

const QString appName = NightcastKit::AppIdentity::displayName;

} // namespace

void fillRecentsRows(QMenu* menu, const ChartActions& chart, const OpenWindow& openWindow)
{
    if (const auto& actions = chart.chart()) {
        OwlcrestUI::RecentsMenuContent content{
            actions->recents, std::nullopt, actions->manageRecents,
            [makeDefault = chart.makeDefault()](QMenu* into) { into->addAction(makeDefault); }};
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

OwlcrestUI::LocationCommands* build(QMenuBar* menuBar, ChartActions* chart, OpenWindow openWindow)
{
    QMenu* edit = menuBar->addMenu(u"Edit"_s);
    edit->setObjectName(u"editMenu"_s);
    edit->addActions(chart->editItems());

    QMenu* view = menuBar->addMenu(u"View"_s);
    view->setObjectName(u"viewMenu"_s);
    view->addActions(chart->viewItems());

    auto* location = new OwlcrestUI::LocationCommands(
        u"Use My Location"_s, u"Choose Site…"_s, std::nullopt,
        [chart, openWindow](QMenu* menu) { fillRecentsRows(menu, *chart, openWindow); }, menuBar);
    menuBar->addMenu(location);

    QMenu* help = menuBar->addMenu(u"Help"_s);
    help->setObjectName(u"helpMenu"_s);
    OwlcrestUI::OwlcrestHelpCommand{
        appName, OwlcrestSite::App::nightcastMonitor, std::nullopt, true, true, true, openWindow}
        .populate(help);
    // Linux desktops put About last in the Help menu, after a separator.
    help->addSeparator();
    help->addAction(OwlcrestUI::AboutCommand{appName, Acknowledgements::text(),
                                             Acknowledgements::dedication(), std::nullopt}
                        .makeAction(help));
    return location;
}

} // namespace NightcastMonitor::ChartMenus
