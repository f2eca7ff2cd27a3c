/*
 * Returns an overview window's commands as one value, each with a fixed object name and a title
 * translated at the moment of the call. Nothing is cached, so a later call picks up a language
 * installed in between.
 */
#include "Nightcast_Monitor/overview/OverviewCommands.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// Gives the free function below a tr() of its own, since it has no class to supply one. The
// context string is part of the lookup, so changing it cuts the titles off from their existing
// translations.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::OverviewCommands)
};

} // namespace

OverviewCommands overviewCommands()
{
    // The initialisers have to stay in the struct's declaration order.
    return {
        .addSite = {.objectName = u"addSiteAction"_s, .menuTitle = Texts::tr("&Add Site…")},
        .removeSite = {.objectName = u"removeSiteAction"_s,
                       .menuTitle = Texts::tr("&Remove from Overview"),
                       .shortcuts = {QKeySequence(Qt::Key_Delete)}},
        .moveEarlier = {.objectName = u"moveEarlierAction"_s,
                        .menuTitle = Texts::tr("Move &Earlier"),
                        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Up)}},
        .moveLater = {.objectName = u"moveLaterAction"_s,
                      .menuTitle = Texts::tr("Move &Later"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
        .toggleKey = {.objectName = u"toggleKeyAction"_s,
                      .menuTitle = Texts::tr("Show Chart &Key"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_L)},
                      .whenOn = CommandWhenOn{.menuTitle = Texts::tr("Hide Chart &Key")}},
        .reloadAll = {.objectName = u"reloadAllAction"_s,
                      .menuTitle = Texts::tr("Reload &All"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}},
        .copyOverview = {.objectName = u"copyOverviewAction"_s,
                         .menuTitle = Texts::tr("&Copy Overview"),
                         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
    };
}

} // namespace NightcastMonitor
