#pragma once

#include "Nightcast_Monitor/commands/Command.h"

#include <QCoreApplication>
#include <array>

namespace NightcastMonitor {

// The location items: the Location menu's first two and its recents submenu, and the toolbar's location
// group. They act on the window in front; a window that cannot change its site shows them disabled.
struct LocationCommandTable
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::LocationCommandTable)

public:
    static LocationCommandTable make();

    Command useMyLocation;
    Command chooseSite;
    Command recents;
};

namespace CommandGroups {

// The toolbar's location group, in order.
inline constexpr std::array<Command LocationCommandTable::*, 3> toolbarLocation{
    &LocationCommandTable::useMyLocation, &LocationCommandTable::chooseSite, &LocationCommandTable::recents};

} // namespace CommandGroups

} // namespace NightcastMonitor
