#pragma once

#include "Nightcast_Monitor/commands/Command.h"

#include <QCoreApplication>

namespace NightcastMonitor {

// An overview window's own commands; the location items and the application's come from their own tables.
struct OverviewCommandTable
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::OverviewCommandTable)

public:
    static OverviewCommandTable make();

    Command addSite;
    Command removeSite;
    Command moveEarlier;
    Command moveLater;
    Command makeDefault;
    Command toggleKey;
    Command reloadAll;
    Command copyOverview;
};

} // namespace NightcastMonitor
