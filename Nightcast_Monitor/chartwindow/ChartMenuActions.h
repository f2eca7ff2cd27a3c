#pragma once

#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QList>
#include <functional>
#include <optional>

namespace NightcastMonitor {

// What a chart window offers to the menu bar, rebuilt whenever the window's site, key setting or image
// changes. Menus built without one (no chart window in front) show every item disabled.
struct ChartMenuActions
{
    // The window's recent sites, newest first, the one shown checked.
    QList<OwlcrestUI::RecentsMenuItem> recents;
    std::function<void()> manageRecents;
    std::function<void()> makeDefault;
    bool showsKey = false;
    std::function<void()> toggleKey;
    std::function<void()> openDetails;
    std::function<void()> reload;
    // Absent while the window has no chart image; the argument says whether to copy with the key.
    std::optional<std::function<void(bool withKey)>> copyChart;
    // Asks where to save the chart as it shows, and saves it there; set with copyChart.
    std::function<void()> saveChart;
};

} // namespace NightcastMonitor
