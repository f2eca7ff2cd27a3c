#pragma once

#include "Nightcast_Monitor/commands/Command.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QCoreApplication>
#include <array>

namespace NightcastMonitor {

// The application-wide items: every window's menus show them and they act on the application or on the
// window in front, whichever window that is.
struct AppCommandTable
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::AppCommandTable)

public:
    static AppCommandTable make();

    // File.
    Command newWindow;
    Command newOverviewWindow;
    Command closeWindow;
    Command quit;
    // Edit.
    Command settings;
    // View; checked while night vision is on.
    Command nightVision;
    // View > Appearance: the submenu's title (its object name is the menu's), then one item per setting
    // in the order of OwlcrestUI::allAppearanceSettings, the one stored checked.
    Command appearanceMenu;
    std::array<Command, OwlcrestUI::allAppearanceSettings.size()> appearance;
    Command zoomIn;
    Command zoomOut;
    // One per zoom step, in the order of WindowSizing::zoomSteps.
    std::array<Command, WindowSizing::zoomSteps.size()> zoomTo;
    // The user's own sites, at the end of the Location menu.
    Command addSite;
    Command manageOwnSites;
    Command importSites;
};

} // namespace NightcastMonitor
