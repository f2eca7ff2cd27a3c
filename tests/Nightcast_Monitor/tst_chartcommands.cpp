/*
 * Checks that the location, chart and application command tables agree with what a chart window
 * built from them shows. One test walks the menu bar into a map from object name to action and
 * looks the table commands up in it; another flattens the toolbar and compares it, position by
 * position, with the toolbar help and the tables' group order. The object name joins the two
 * sides, so the menu test first proves the names non-empty and unique. The data-driven tests of
 * plainTitle and menuReference need no window.
 */
#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"
#include "Nightcast_Monitor/chartwindow/ChartToolbar.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/AppCommandTable.h"
#include "Nightcast_Monitor/commands/LocationCommandTable.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace {

// QIcon has no equality operator, so two icons are compared by the pixels they render. The fixed
// size gives both sides the same request.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

// Every item of the menu bar, submenus included, by object name.
QHash<QString, QAction*> menuItems(const QMenuBar& bar)
{
    // Inserting under a name already present replaces the earlier action, and unnamed actions
    // share the empty key. A lookup therefore means something only for names that are unique and
    // not empty.
    QHash<QString, QAction*> items;
    QList<QMenu*> menus;
    for (QAction* top : bar.actions())
        if (top->menu())
            menus.append(top->menu());
    // Breadth-first walk: submenus join the end of the queue as they are met. An action that opens
    // a submenu is not put into the result itself, so a submenu's title has to be checked
    // separately, as the menu test does for Appearance and the recents.
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        // Reloaded before actions() is read below, so that the walk lists this menu as it stands
        // after the reload.
        if (auto* location = qobject_cast<OwlcrestUI::LocationCommands*>(menu))
            location->reloadRecents();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                menus.append(action->menu());
            else if (!action->isSeparator())
                items.insert(action->objectName(), action);
        }
    }
    return items;
}

// The tables a chart window's menus and toolbar are built from.
struct Tables
{
    // The lists returned by menuItems() and all() hold pointers into these three tables, so a
    // Tables object has to outlive every list taken from it.
    LocationCommandTable location = LocationCommandTable::make();
    ChartCommandTable chart = ChartCommandTable::make();
    AppCommandTable app = AppCommandTable::make();

    // The window's own items and the application's, each an item of its own in the menus.
    QList<const Command*> menuItems() const
    {
        QList<const Command*> all{
            &chart.toggleKey,        &chart.openDetails, &chart.reload,      &chart.copyChart,
            &chart.copyChartWithKey, &chart.saveChart,   &chart.makeDefault, &app.newWindow,
            &app.newOverviewWindow,  &app.closeWindow,   &app.quit,          &app.settings,
            &app.nightVision,        &app.zoomIn,        &app.zoomOut,       &app.addSite,
            &app.manageOwnSites,     &app.importSites};
        // The loop variable is a reference so that its address is that of the table's element; the
        // address of a copy would dangle after the iteration.
        for (const Command& step : app.zoomTo)
            all.append(&step);
        for (const Command& look : app.appearance)
            all.append(&look);
        return all;
    }
    // Those and the location items, which are the shell's.
    QList<const Command*> all() const
    {
        return QList<const Command*>{&location.useMyLocation, &location.chooseSite, &location.recents} +
               menuItems();
    }
};

} // namespace

// The command tables against what a window built from them shows: its menus, its toolbar and the
// toolbar help, which must name each command the same way.
class TestChartCommands : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private slots:
    void menusShowEachCommandAsTheTableHasIt();
    void toolbarAndToolbarHelpListTheSameItems();
    void plainTitleDropsMnemonics_data();
    void plainTitleDropsMnemonics();
    void menuReferenceNamesTheTitleAndTheFirstKey_data();
    void menuReferenceNamesTheTitleAndTheFirstKey();
};

void TestChartCommands::menusShowEachCommandAsTheTableHasIt()
{
    const Tables tables;
    // The names are checked over all tables before any lookup: with a duplicate, one action could
    // stand in for two commands.
    QSet<QString> names;
    for (const Command* command : tables.all()) {
        QVERIFY2(!command->objectName.isEmpty(), qPrintable(command->menuTitle));
        QVERIFY2(!names.contains(command->objectName), qPrintable(command->objectName));
        names.insert(command->objectName);
    }

    // Keep the window while items is in use: the map holds bare pointers to actions found in its
    // menu bar.
    const auto window = m_fixture.open();
    const QHash<QString, QAction*> items = menuItems(*window->menuBar());
    // The location items and the recents submenu are the shell's, named by it; every other command is an
    // item of its own.
    for (const Command* command : tables.menuItems()) {
        // value() gives null for an unknown name, so the check below has to come before the
        // pointer is used.
        QAction* item = items.value(command->objectName);
        QVERIFY2(item, qPrintable(command->objectName));
        // Compared unstripped, so a mnemonic in the table must be in the action too. The shortcuts
        // are compared as a whole list, order and alternates included.
        QCOMPARE(item->text(), command->menuTitle);
        QCOMPARE(item->shortcuts(), command->shortcuts);
    }
    // The Appearance submenu is titled from the table too.
    auto* appearance = window->menuBar()->findChild<QMenu*>(tables.app.appearanceMenu.objectName);
    QVERIFY(appearance);
    QCOMPARE(appearance->title(), tables.app.appearanceMenu.menuTitle);
    auto* location = window->findChild<OwlcrestUI::LocationCommands*>();
    QVERIFY(location);
    QCOMPARE(location->useAction()->text(), tables.location.useMyLocation.menuTitle);
    QCOMPARE(location->editAction()->text(), tables.location.chooseSite.menuTitle);
    QCOMPARE(plainTitle(location->recentsMenu()->title()), tables.location.recents.menuTitle);

    // The toolbar's chart items are the menus' own, so they cannot drift apart.
    const QList<QAction*> toolbar = window->findChild<ChartToolbar*>()->actions();
    // The group holds pointers to members, which pick the command out of this table. contains()
    // compares action pointers, so a second action with the same text would not pass.
    for (const CommandGroups::Member member : CommandGroups::toolbarChart)
        QVERIFY2(toolbar.contains(items.value((tables.chart.*member).objectName)),
                 qPrintable((tables.chart.*member).objectName));
}

void TestChartCommands::toolbarAndToolbarHelpListTheSameItems()
{
    const Tables tables;
    const auto window = m_fixture.open();
    auto* toolbar = window->findChild<ChartToolbar*>();
    QVERIFY(toolbar);

    // What the toolbar shows, in order, without the gap between its groups.
    struct Shown
    {
        QString objectName;
        QString label;
        QString toolTip;
        QIcon icon;
    };
    QList<Shown> shown;
    for (QAction* action : toolbar->actions()) {
        // widgetForAction() can give null, hence the test of the pointer before its name is read.
        if (QWidget* widget = toolbar->widgetForAction(action);
            widget && widget->objectName() == u"toolbarGroupGap"_s)
            continue;
        // The recents entry is a widget, so its texts come from the widget and not from the action
        // that carries it. Its icon stays null, which skips the picture comparison below.
        if (auto* recents = qobject_cast<OwlcrestUI::RecentsMenu*>(toolbar->widgetForAction(action))) {
            shown.append({recents->objectName(), recents->text(), recents->toolTip(), {}});
            continue;
        }
        shown.append({action->objectName(), action->iconText(), action->toolTip(), action->icon()});
    }

    const QList<OwlcrestUI::ToolbarHelpItem> help = toolbarHelpItems(tables.location, tables.chart);
    // This size check and the next one return from the test on a mismatch, so the loop can index
    // shown, help and order with the same i.
    QCOMPARE(shown.size(), help.size());
    // The toolbar's groups as the tables list them.
    QList<const Command*> order;
    for (const auto member : CommandGroups::toolbarLocation)
        order.append(&(tables.location.*member));
    for (const CommandGroups::Member member : CommandGroups::toolbarChart)
        order.append(&(tables.chart.*member));
    QCOMPARE(shown.size(), order.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Command& command = *order[i];
        QCOMPARE(shown[i].objectName, command.objectName);
        QCOMPARE(shown[i].label, command.toolbarLabel);
        QCOMPARE(shown[i].toolTip, command.toolTip);
        QCOMPARE(help[i].title, command.toolbarLabel);
        QCOMPARE(help[i].detail, command.toolbarHelp);
        // Needed besides the comparison above, which two empty texts would pass.
        QVERIFY2(!help[i].detail.isEmpty(), qPrintable(command.objectName));
        // The help shows the symbol the toolbar shows at rest (not locating, key hidden).
        if (!shown[i].icon.isNull())
            QVERIFY2(picture(shown[i].icon) == picture(OwlcrestUI::systemSymbol(help[i].symbol)),
                     qPrintable(command.objectName));
    }
}

void TestChartCommands::plainTitleDropsMnemonics_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("plain");
    QTest::newRow("no mnemonic") << u"Reload Chart"_s << u"Reload Chart"_s;
    QTest::newRow("mnemonic first") << u"&Reload Chart"_s << u"Reload Chart"_s;
    QTest::newRow("mnemonic inside") << u"Zoom &In"_s << u"Zoom In"_s;
    // The doubled ampersand becomes one literal ampersand, while the single one before Quit
    // disappears.
    QTest::newRow("escaped ampersand") << u"Save && &Quit"_s << u"Save & Quit"_s;
    // An ampersand with no character after it to mark is dropped as well.
    QTest::newRow("ampersand at the end") << u"Reload&"_s << u"Reload"_s;
}

void TestChartCommands::plainTitleDropsMnemonics()
{
    QFETCH(QString, title);
    QFETCH(QString, plain);
    QCOMPARE(plainTitle(title), plain);
}

void TestChartCommands::menuReferenceNamesTheTitleAndTheFirstKey_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    QTest::addColumn<QString>("reference");
    QTest::newRow("one key") << u"Reload Chart"_s << QList<QKeySequence>{QKeySequence(u"Ctrl+R"_s)}
                             << u"View > Reload Chart (Ctrl+R)"_s;
    // Only the first key of the list is named: F5 does not appear in the expected text.
    QTest::newRow("alternate keys") << u"Reload Chart"_s
                                    << QList<QKeySequence>{QKeySequence(u"Ctrl+R"_s), QKeySequence(u"F5"_s)}
                                    << u"View > Reload Chart (Ctrl+R)"_s;
    // Without a key the parentheses go too, instead of standing empty.
    QTest::newRow("no key") << u"Half Size"_s << QList<QKeySequence>{} << u"View > Half Size"_s;
    QTest::newRow("mnemonic") << u"&Reload Chart"_s << QList<QKeySequence>{QKeySequence(u"Ctrl+R"_s)}
                              << u"View > Reload Chart (Ctrl+R)"_s;
}

void TestChartCommands::menuReferenceNamesTheTitleAndTheFirstKey()
{
    QFETCH(QString, title);
    QFETCH(QList<QKeySequence>, shortcuts);
    QFETCH(QString, reference);
    // The fields not named here keep their defaults, so the reference can depend only on the menu
    // name, the title and the keys.
    QCOMPARE(menuReference(u"View"_s, Command{.menuTitle = title, .shortcuts = shortcuts}), reference);
}

QTEST_MAIN(TestChartCommands)
#include "tst_chartcommands.moc"
