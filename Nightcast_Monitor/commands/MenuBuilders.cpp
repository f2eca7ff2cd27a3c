#include "Nightcast_Monitor/commands/MenuBuilders.h"

#include "NightcastKit/AppIdentity.h"
#include "Nightcast_Monitor/about/Acknowledgements.h"
#include "Nightcast_Monitor/commands/AppActions.h"
#include "Nightcast_Monitor/commands/LocationCommandTable.h"
#include "Nightcast_Monitor/commands/MenuTitles.h"
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/help/HelpCommand.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::MenuBuilders {

namespace {

QMenu* addMenu(QMenuBar* menuBar, const QString& title, const QString& objectName)
{
    QMenu* menu = menuBar->addMenu(title);
    menu->setObjectName(objectName);
    return menu;
}

OpenWindow opener(const AppActions* app)
{
    return app ? app->openWindow() : OpenWindow{};
}

} // namespace

QString appName()
{
    return NightcastKit::AppIdentity::displayName;
}

QMenu* addFileMenu(QMenuBar* menuBar, const AppActions* app, const QList<QAction*>& own)
{
    if (!app && own.isEmpty())
        return nullptr;
    QMenu* file = addMenu(menuBar, MenuTitles::file(), u"fileMenu"_s);
    if (!app) {
        file->addActions(own);
        return file;
    }
    file->addActions({app->newWindow(), app->newOverviewWindow()});
    if (!own.isEmpty()) {
        file->addSeparator();
        file->addActions(own);
        file->addSeparator();
    }
    file->addAction(app->closeWindow());
    file->addSeparator();
    file->addAction(app->quit());
    return file;
}

QMenu* addEditMenu(QMenuBar* menuBar, const QList<QAction*>& own, const AppActions* app)
{
    QMenu* edit = addMenu(menuBar, MenuTitles::edit(), u"editMenu"_s);
    edit->addActions(own);
    if (app) {
        edit->addSeparator();
        edit->addAction(app->settings());
    }
    return edit;
}

QMenu* addViewMenu(QMenuBar* menuBar, const QList<QAction*>& own, const AppActions* app, Zoom zoom)
{
    QMenu* view = addMenu(menuBar, MenuTitles::view(), u"viewMenu"_s);
    view->addActions(own);
    if (!app)
        return view;
    view->addSeparator();
    QMenu* appearance = view->addMenu(app->appearanceMenuTitle());
    appearance->setObjectName(u"appearanceMenu"_s);
    appearance->addActions(app->appearanceItems());
    view->addAction(app->nightVision());
    if (zoom == Zoom::none)
        return view;
    view->addSeparator();
    view->addActions({app->zoom().zoomInAction(), app->zoom().zoomOutAction()});
    view->addSeparator();
    view->addActions(app->zoom().sizeItems());
    return view;
}

OwlcrestUI::LocationCommands* addLocationMenu(QMenuBar* menuBar, const LocationCommandTable& commands,
                                              std::function<void(QMenu*)> recentsRows, const AppActions* app)
{
    auto* location =
        new OwlcrestUI::LocationCommands(commands.useMyLocation.menuTitle, commands.chooseSite.menuTitle,
                                         std::nullopt, std::move(recentsRows), menuBar);
    menuBar->addMenu(location);
    if (app) {
        location->addSeparator();
        location->addActions(app->ownSites());
    }
    return location;
}

QMenu* addHelpMenu(QMenuBar* menuBar, const AppActions* app)
{
    QMenu* help = addMenu(menuBar, MenuTitles::help(), u"helpMenu"_s);
    const auto open = shellOpener(opener(app));
    OwlcrestUI::OwlcrestHelpCommand{
        .appName = appName(),
        .app = OwlcrestSite::App::nightcastMonitor,
        .allowsUpdateChecks = true,
        .showsToolbarHelp = true,
        .showsPrivacyPolicy = true,
        .openWindow = open,
    }
        .populate(help);
    // Linux desktops put About last in the Help menu, after a separator.
    help->addSeparator();
    const OwlcrestUI::AboutCommand about{
        .appName = appName(),
        .acknowledgements = Acknowledgements::text(),
        .dedication = Acknowledgements::dedication(),
        .openWindow = open,
    };
    help->addAction(about.makeAction(help));
    OwlcrestUI::Mnemonics::assignAll(help);
    return help;
}

void addManageRecents(QMenu* menu, const AppActions* app)
{
    QAction* manage = menu->addAction(OwlcrestUI::uiString(u"recents.manage"_s, std::nullopt));
    manage->setObjectName(u"recentsManageAction"_s);
    QObject::connect(manage, &QAction::triggered, manage, [open = opener(app)] {
        if (open)
            open(WindowId::recents);
    });
}

void finish(QMenuBar* menuBar)
{
    // The titles carry their own letters; the shell's Location menu takes one that is left.
    OwlcrestUI::Mnemonics::assignAll(menuBar);
    // Qt leaves F10 to the desktop on Linux, and most desktops expect it to open the window's first menu.
    QWidget* window = menuBar->window();
    auto* openMenus = new QAction(window);
    openMenus->setObjectName(u"openMenuBarAction"_s);
    openMenus->setShortcut(QKeySequence(Qt::Key_F10));
    window->addAction(openMenus);
    QObject::connect(openMenus, &QAction::triggered, menuBar, [menuBar] {
        const QList<QAction*> menus = menuBar->actions();
        if (!menus.isEmpty())
            menuBar->setActiveAction(menus.first());
    });
}

} // namespace NightcastMonitor::MenuBuilders
