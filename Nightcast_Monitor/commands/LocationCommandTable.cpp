#include "Nightcast_Monitor/commands/LocationCommandTable.h"

#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

LocationCommandTable LocationCommandTable::make()
{
    LocationCommandTable table;
    table.useMyLocation = {
        .objectName = u"useMyLocationAction"_s,
        .menuTitle = tr("&Use My Location"),
        .toolbarLabel = tr("Use My Location"),
        .toolTip = tr("Switch this window to the Nightcast Chart nearest to you"),
        .toolbarHelp = tr("Switches this window to the Nightcast Chart nearest to you."),
        .symbol = u"location"_s,
        .enabled = CommandEnabled::whileNotLocating,
    };
    table.chooseSite = {
        .objectName = u"chooseSiteAction"_s,
        .menuTitle = tr("&Choose Site…"),
        .toolbarLabel = tr("Choose Site"),
        .toolTip = tr("Choose the site for this window"),
        .toolbarHelp = tr("Choose the site this window shows, from the list of Nightcast Chart sites."),
        .symbol = u"mappin.and.ellipse"_s,
        .enabled = CommandEnabled::withChartWindow,
    };
    // The shell's recents menu brings its own title; the toolbar help names it the same way.
    table.recents = {
        .objectName = u"recentsMenuButton"_s,
        .menuTitle = OwlcrestUI::uiString(u"recents.title"_s, std::nullopt),
        .toolbarLabel = OwlcrestUI::uiString(u"recents.title"_s, std::nullopt),
        .toolTip = tr("Switch this window to a recent site, or manage your recents"),
        .toolbarHelp =
            tr("The sites you showed lately, newest first, to switch this window back to one "
               "quickly. Manage Recents opens the list, where you can open a site in a new window, "
               "make it the default or remove it."),
        .symbol = u"clock.arrow.circlepath"_s,
    };
    return table;
}

} // namespace NightcastMonitor
