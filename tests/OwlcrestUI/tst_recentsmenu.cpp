/*
 * Checks the recents menu both as content added to a plain QMenu and as a tool button that carries
 * its own menu. Chosen builds the items and records which ids were chosen and how often managing
 * was asked for, while menuEntries() turns a menu into strings to compare. The later tests cover
 * changes over time: following a toolbar's style, rebuilding from inside an entry's own action,
 * and keeping the host's extra actions through a rebuild.
 */
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace OwlcrestUI;

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// Titles of menu items, each with its in-use flag.
using Entries = QList<std::pair<QString, bool>>;

// Writes each entry's state behind its title, so one list comparison covers text, check mark and
// enabled state: a checked Bravo becomes "Bravo ✓". Marked letters are stripped first, so the
// expected texts don't depend on which letter was picked.
QStringList menuEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << u"-"_s;
        else
            entries << Mnemonics::stripped(action->text()) + (action->isChecked() ? u" ✓"_s : QString()) +
                           (action->isEnabled() ? QString() : u" (inactive)"_s);
    }
    return entries;
}

// The functions handed out here capture this, so a Chosen must outlive the menus and buttons that
// use them. The tests declare it first for that reason.
struct Chosen
{
    QStringList ids;
    int manages = 0;

    QList<RecentsMenuItem> items(const Entries& entries)
    {
        QList<RecentsMenuItem> list;
        // The lower-case title serves as the id, so "Alpha" reports "alpha". The lambda keeps its
        // own copy, as title merely refers into the caller's list.
        for (const auto& [title, inUse] : entries)
            list.append({title.toLower(), title, inUse, [this, id = title.toLower()] { ids << id; }});
        return list;
    }
    std::function<void()> manage()
    {
        return [this] { ++manages; };
    }
};

void addExtra(QMenu* menu)
{
    menu->addAction(u"Make This the Default Site"_s);
}

} // namespace

class TestRecentsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void content_data()
    {
        QTest::addColumn<Entries>("items");
        QTest::addColumn<bool>("withExtra");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty, with extra")
            << Entries{} << true
            << QStringList{u"No Recents (inactive)"_s, u"-"_s, u"Manage Recents…"_s,
                           u"Make This the Default Site"_s};
        QTest::newRow("empty") << Entries{} << false
                               << QStringList{u"No Recents (inactive)"_s, u"-"_s, u"Manage Recents…"_s};
        QTest::newRow("in use marked")
            << Entries{{u"Alpha"_s, false}, {u"Bravo"_s, true}, {u"Charlie"_s, false}} << true
            << QStringList{u"Alpha"_s, u"Bravo ✓"_s,         u"Charlie"_s,
                           u"-"_s,     u"Manage Recents…"_s, u"Make This the Default Site"_s};
    }

    void content()
    {
        QFETCH(Entries, items);
        QFETCH(bool, withExtra);
        QFETCH(QStringList, entries);
        Chosen chosen;
        QMenu menu;
        const RecentsMenuContent content{chosen.items(items), english, chosen.manage(),
                                         withExtra ? std::function<void(QMenu*)>(addExtra) : nullptr};
        content.addTo(&menu);
        QCOMPARE(menuEntries(&menu), entries);

        // Only the entry in use carries a mark, and choosing it keeps the mark.
        for (QAction* action : menu.actions()) {
            if (action->objectName() == u"recentsMenuItem"_s)
                QCOMPARE(action->isCheckable(), action->isChecked());
        }
        for (QAction* action : menu.actions())
            action->trigger();
        // Triggering a checkable action normally toggles it, which would take the mark off the
        // entry in use. The menu must read the same as before.
        QCOMPARE(menuEntries(&menu), entries);

        QStringList expectedIds;
        for (const auto& item : items)
            expectedIds << item.first.toLower();
        // For the empty menu both lists are empty: its "No Recents" entry is disabled, so
        // triggering it does nothing.
        QCOMPARE(chosen.ids, expectedIds);
        QCOMPARE(chosen.manages, 1);
    }

    void toolButton()
    {
        Chosen chosen;
        RecentsMenu button(chosen.items({{u"Alpha"_s, true}}), u"Recently shown sites"_s, english,
                           chosen.manage());
        QCOMPARE(button.objectName(), u"recentsMenuButton"_s);
        QCOMPARE(button.text(), u"Recents"_s);
        QCOMPARE(button.toolTip(), u"Recently shown sites"_s);
        QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
        QVERIFY(button.menu());
        QCOMPARE(menuEntries(button.menu()), (QStringList{u"Alpha ✓"_s, u"-"_s, u"Manage Recents…"_s}));

        button.setItems(chosen.items({{u"Bravo"_s, false}, {u"Alpha"_s, true}}));
        // The new items replace the old ones in the order given, and the divider and manage entry
        // are not doubled.
        QCOMPARE(menuEntries(button.menu()),
                 (QStringList{u"Bravo"_s, u"Alpha ✓"_s, u"-"_s, u"Manage Recents…"_s}));
        QCOMPARE(button.items().size(), 2);
    }

    void followsItsToolBar()
    {
        QToolBar toolBar;
        toolBar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The toolbar takes ownership of the button in addWidget() and deletes it with itself.
        auto* button = new RecentsMenu({}, u"Help"_s, english, [] {});
        toolBar.addWidget(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // Changed after the button was added, so it must follow later changes too and not just
        // take over the style it found at first.
        toolBar.setToolButtonStyle(Qt::ToolButtonIconOnly);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        toolBar.setIconSize(QSize(13, 13));
        QCOMPARE(button->iconSize(), QSize(13, 13));
    }

    void choosingAnEntryMayRebuildTheMenu()
    {
        // A host that changes its recents when an entry is chosen rebuilds the menu from inside that
        // entry's action; the entry must live until the action returns.
        Chosen chosen;
        // Declared before the items because Alpha's action refers to it, and filled in once they
        // are ready. The action can't run before that.
        std::unique_ptr<RecentsMenu> button;
        QList<RecentsMenuItem> items = chosen.items({{u"Alpha"_s, false}, {u"Bravo"_s, true}});
        items[0].action = [&] {
            chosen.ids << u"alpha"_s;
            button->setItems(chosen.items({{u"Alpha"_s, true}, {u"Bravo"_s, false}}));
        };
        button = std::make_unique<RecentsMenu>(items, QString(), english, chosen.manage());
        // A QPointer turns null when its action is deleted, which makes the end of the old entry
        // visible to the test.
        QPointer<QAction> alpha = button->menu()->actions().first();
        alpha->trigger();
        QCOMPARE(chosen.ids, QStringList{u"alpha"_s});
        QCOMPARE(menuEntries(button->menu()),
                 (QStringList{u"Alpha ✓"_s, u"Bravo"_s, u"-"_s, u"Manage Recents…"_s}));
        // The old entry has to go in the end, but only after its action has returned, so its
        // deletion is waited for.
        QTRY_VERIFY(!alpha);
    }

    void extraActionsStayTheHosts()
    {
        // Owned by the test and declared before the button, so it outlives each menu it is put on.
        QAction shared(u"Make This the Default Site"_s);
        RecentsMenu button(
            {}, QString(), english, [] {},
            [&](QMenu* menu) {
                menu->addAction(&shared);
                menu->addMenu(u"More"_s)->addAction(u"Inner"_s);
            });
        QPointer<QMenu> firstSubmenu = button.menu()->actions().last()->menu<QMenu*>();
        QVERIFY(firstSubmenu);
        button.setItems({});
        // Carries out pending deleteLater() calls now, since the test isn't running an event loop
        // that would do so.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The extra content is added again on the rebuild, and the shared action must be neither
        // lost nor listed twice.
        QCOMPARE(button.menu()->actions().count(&shared), 1);
        QCOMPARE(shared.text(), u"Make This the Default Site"_s);
        // Menus the extra content made on the menu go with the rebuild instead of piling up.
        QVERIFY(!firstSubmenu);
        // The one left is the submenu made by the rebuild.
        QCOMPARE(button.menu()->findChildren<QMenu*>().size(), 1);
    }
};

QTEST_MAIN(TestRecentsMenu)
#include "tst_recentsmenu.moc"
