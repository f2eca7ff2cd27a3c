/*
 * Builds the command descriptions for an overview window as one value, pairing fixed object names
 * with translated menu titles. The titles are looked up when make() runs, so a translator
 * installed later does not change a table already built.
 */
#include "Nightcast_Monitor/overview/OverviewCommandTable.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

OverviewCommandTable OverviewCommandTable::make()
{
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new command takes the same position in both places. Commands listed without shortcuts get
    // the member's default, and toggleKey alone carries a second title, for its on state.
    return {
        .addSite = {.objectName = u"addSiteAction"_s, .menuTitle = tr("&Add Site…")},
        .removeSite = {.objectName = u"removeSiteAction"_s,
                       .menuTitle = tr("&Remove from Overview"),
                       .shortcuts = {QKeySequence(Qt::Key_Delete)}},
        .moveEarlier = {.objectName = u"moveEarlierAction"_s,
                        .menuTitle = tr("Move &Earlier"),
                        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Up)}},
        .moveLater = {.objectName = u"moveLaterAction"_s,
                      .menuTitle = tr("Move &Later"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
        .makeDefault = {.objectName = u"makeDefaultAction"_s, .menuTitle = tr("Make This the &Default Site")},
        .toggleKey = {.objectName = u"toggleKeyAction"_s,
                      .menuTitle = tr("Show Chart &Key"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_L)},
                      .whenOn = CommandWhenOn{.menuTitle = tr("Hide Chart &Key")}},
        .reloadAll = {.objectName = u"reloadAllAction"_s,
                      .menuTitle = tr("Reload &All"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}},
        .copyOverview = {.objectName = u"copyOverviewAction"_s,
                         .menuTitle = tr("&Copy Overview"),
                         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
    };
}

} // namespace NightcastMonitor
