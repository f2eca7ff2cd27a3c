#include "Nightcast_Monitor/commands/AppCommandTable.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

Command sizeCommand(QString objectName, QString title, QList<QKeySequence> shortcuts = {})
{
    return {.objectName = std::move(objectName),
            .menuTitle = std::move(title),
            .shortcuts = std::move(shortcuts)};
}

} // namespace

AppCommandTable AppCommandTable::make()
{
    AppCommandTable table;
    table.newWindow = {.objectName = u"newWindowAction"_s,
                       .menuTitle = tr("&New Window"),
                       .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_N)}};
    table.newOverviewWindow = {.objectName = u"newOverviewWindowAction"_s,
                               .menuTitle = tr("New &Overview Window"),
                               .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}};
    table.closeWindow = {.objectName = u"closeWindowAction"_s,
                         .menuTitle = tr("&Close Window"),
                         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_W)}};
    table.quit = {.objectName = u"quitAction"_s,
                  .menuTitle = tr("&Quit"),
                  .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Q)},
                  .menuRole = QAction::QuitRole};
    table.settings = {.objectName = u"settingsAction"_s,
                      .menuTitle = tr("&Settings…"),
                      .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                      .menuRole = QAction::PreferencesRole};
    // Any window switches it for every window.
    table.nightVision = {.objectName = u"nightVisionAction"_s,
                         .menuTitle = tr("&Night Vision"),
                         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}};
    // "Actual Size" and the Overview's "Reload All" hold A in the same menu.
    table.appearanceMenu = {.objectName = u"appearanceMenu"_s, .menuTitle = tr("A&ppearance")};
    // The submenu's Night Vision is the same setting as View > Night Vision, whose key it leaves to that.
    table.appearance = {Command{.objectName = u"appearanceSystemAction"_s, .menuTitle = tr("&System")},
                        Command{.objectName = u"appearanceLightAction"_s, .menuTitle = tr("&Light")},
                        Command{.objectName = u"appearanceDarkAction"_s, .menuTitle = tr("&Dark")},
                        Command{.objectName = u"appearanceNightAction"_s, .menuTitle = tr("&Night Vision")}};
    // "Ctrl++" needs Shift on most layouts; Ctrl+= is the same key without it.
    table.zoomIn = {
        .objectName = u"zoomInAction"_s,
        .menuTitle = tr("Zoom &In"),
        .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}};
    table.zoomOut = {.objectName = u"zoomOutAction"_s,
                     .menuTitle = tr("Zoom &Out"),
                     .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Minus)}};
    // Smallest first, as WindowSizing::zoomSteps lists them.
    table.zoomTo = {
        sizeCommand(u"halfSizeAction"_s, tr("&Half Size")),
        sizeCommand(u"twoThirdsSizeAction"_s, tr("&Two Thirds Size")),
        sizeCommand(u"threeQuartersSizeAction"_s, tr("Three &Quarters Size")),
        sizeCommand(u"actualSizeAction"_s, tr("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)})};
    table.addSite = {.objectName = u"addSiteAction"_s, .menuTitle = tr("&Add Site…")};
    table.manageOwnSites = {.objectName = u"manageOwnSitesAction"_s, .menuTitle = tr("&Manage My Sites…")};
    table.importSites = {.objectName = u"importSitesAction"_s, .menuTitle = tr("&Import Sites…")};
    return table;
}

} // namespace NightcastMonitor
