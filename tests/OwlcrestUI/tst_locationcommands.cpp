/*
 * Checks the Location menu, which has two commands and a submenu of recent places. The focused
 * window publishes its callbacks and its locating state through setActions. The latest set
 * replaces the one before, and passing none disables both commands. The submenu depends on none of
 * this: the host's fill function supplies it when the menu is made and again whenever it opens.
 */
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

#include <QAction>
#include <QMenuBar>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace OwlcrestUI;

namespace {

// Fixed, so the expected titles do not depend on the machine's language.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// A window's published actions that count what the menu asks of them.
struct Window
{
    int located = 0;
    int edited = 0;
    bool isLocating = false;

    // The callbacks hold a pointer to this Window, so it must outlive their use by the menu. The
    // locating state is read at this moment, which is why the tests publish a new set after each
    // change.
    LocationMenuActions actions()
    {
        return {[this] { ++located; }, isLocating, [this] { ++edited; }};
    }
};

} // namespace

class TestLocationCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout()
    {
        QMenuBar bar;
        // The bar is the menu's parent and deletes it. The empty argument means there is no fill
        // function, and the Recents submenu has to be there all the same.
        auto* menu = new LocationCommands(u"Use My Location"_s, u"Choose Site…"_s, english, {}, &bar);
        bar.addMenu(menu);
        QCOMPARE(menu->title(), u"Location"_s);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0], menu->useAction());
        QCOMPARE(Mnemonics::stripped(actions[0]->text()), u"Use My Location"_s);
        QCOMPARE(actions[1], menu->editAction());
        QCOMPARE(Mnemonics::stripped(actions[1]->text()), u"Choose Site…"_s);
        QVERIFY(actions[2]->isSeparator());
        // The fourth entry is the submenu's own action; asking it for its menu must lead back to
        // recentsMenu().
        QCOMPARE(actions[3]->menu<QMenu*>(), menu->recentsMenu());
        QCOMPARE(Mnemonics::stripped(menu->recentsMenu()->title()), u"Recents"_s);
        for (const QAction* action : actions)
            QVERIFY(action->shortcut().isEmpty());
    }

    void enabledStates_data()
    {
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("locating");
        QTest::addColumn<bool>("useEnabled");
        QTest::addColumn<bool>("editEnabled");
        QTest::newRow("no actions published") << false << false << false << false;
        QTest::newRow("idle window") << true << false << true << true;
        // Locating blocks only a second request for the location; a site can still be chosen
        // meanwhile.
        QTest::newRow("locating window") << true << true << false << true;
    }

    void enabledStates()
    {
        QFETCH(bool, published);
        QFETCH(bool, locating);
        QFETCH(bool, useEnabled);
        QFETCH(bool, editEnabled);
        Window window;
        window.isLocating = locating;
        LocationCommands menu(u"Use"_s, u"Edit"_s, english, {});
        menu.setActions(published ? std::optional(window.actions()) : std::nullopt);
        QCOMPARE(menu.useAction()->isEnabled(), useEnabled);
        QCOMPARE(menu.editAction()->isEnabled(), editEnabled);

        // Triggering a disabled action does nothing, so both are triggered in each case and the
        // counters must agree with the enabled states.
        menu.useAction()->trigger();
        menu.editAction()->trigger();
        QCOMPARE(window.located, useEnabled ? 1 : 0);
        QCOMPARE(window.edited, editEnabled ? 1 : 0);
    }

    void followsTheFocusedWindow()
    {
        Window first;
        Window second;
        LocationCommands menu(u"Use"_s, u"Edit"_s, english, {});
        menu.setActions(first.actions());

        // The first window starts locating, then stops.
        first.isLocating = true;
        menu.setActions(first.actions());
        QVERIFY(!menu.useAction()->isEnabled());
        first.isLocating = false;
        menu.setActions(first.actions());
        QVERIFY(menu.useAction()->isEnabled());

        // The second comes to the front: the items act on it alone.
        menu.setActions(second.actions());
        menu.useAction()->trigger();
        menu.editAction()->trigger();
        // The first window was published three times, yet none of its callbacks may run now that
        // the second has taken its place.
        QCOMPARE(first.located + first.edited, 0);
        QCOMPARE(second.located, 1);
        QCOMPARE(second.edited, 1);
    }

    void recentsSubmenuWorksWithoutActions()
    {
        QStringList shown{u"Alpha"_s};
        QStringList chosen;
        // Captures `shown` by reference, so each fill reads the list as it is then. The title goes
        // into each item's callback by value, because the loop variable is gone by the time the
        // item is chosen.
        const auto fill = [&](QMenu* submenu) {
            QList<RecentsMenuItem> items;
            for (const QString& title : std::as_const(shown))
                items.append({title, title, false, [&chosen, title] { chosen << title; }});
            RecentsMenuContent{items, english, [] {}, {}}.addTo(submenu);
        };
        LocationCommands menu(u"Use"_s, u"Edit"_s, english, fill);
        // Disables the two commands; the submenu has to go on working.
        menu.setActions(std::nullopt);
        QMenu* submenu = menu.recentsMenu();
        // The submenu has not been opened yet, so its entries come from the first fill, made with
        // the menu.
        QCOMPARE(Mnemonics::stripped(submenu->actions().first()->text()), u"Alpha"_s);
        QVERIFY(submenu->actions().first()->isEnabled());
        submenu->actions().first()->trigger();
        QCOMPARE(chosen, QStringList{u"Alpha"_s});

        // Opening the submenu shows the host's recents as they are then.
        shown = {u"Bravo"_s, u"Alpha"_s};
        emit submenu->aboutToShow();
        // Two recents and two further entries that RecentsMenuContent adds. A larger number would
        // mean that the earlier entries were not cleared before the new fill.
        QCOMPARE(submenu->actions().size(), 4);
        QCOMPARE(Mnemonics::stripped(submenu->actions().first()->text()), u"Bravo"_s);
    }
};

QTEST_MAIN(TestLocationCommands)
#include "tst_locationcommands.moc"
