#pragma once

#include "Nightcast_Monitor/chartwindow/ChartCommands.h"

namespace NightcastMonitor {

// Every command of an overview window of its own; the application's items come from the chart commands.
struct OverviewCommands
{
    Command addSite;
    Command removeSite;
    Command moveEarlier;
    Command moveLater;
    Command toggleKey;
    Command reloadAll;
    Command copyOverview;
};

OverviewCommands overviewCommands();

} // namespace NightcastMonitor
