#include "OwlcrestLib/OwlcrestUI/RecentsMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QtTest>

using namespace OwlcrestUI;

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// Titles of menu items, each with its in-use flag.
using Entries = QList<std::pair<QString, bool>>;

QStringList menuEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else
            entries << action->text() + (action->isChecked() ? QStringLiteral(" ✓") : QString()) +
                           (action->isEnabled() ? QString() : QStringLiteral(" (inactive)"));
    }
    return entries;
}

struct Chosen
{
    QStringList ids;
    int manages = 0;

    QList<RecentsMenuItem> items(const Entries& entries)
    {
        QList<RecentsMenuItem> list;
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
    menu->addAction(QStringLiteral("Make This the Default Site"));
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
            << QStringList{QStringLiteral("No Recents (inactive)"), QStringLiteral("-"),
                           QStringLiteral("Manage Recents…"), QStringLiteral("Make This the Default Site")};
        QTest::newRow("empty") << Entries{} << false
                               << QStringList{QStringLiteral("No Recents (inactive)"), QStringLiteral("-"),
                                              QStringLiteral("Manage Recents…")};
        QTest::newRow("in use marked")
            << Entries{{QStringLiteral("Alpha"), false},
                       {QStringLiteral("Bravo"), true},
                       {QStringLiteral("Charlie"), false}}
            << true
            << QStringList{QStringLiteral("Alpha"),           QStringLiteral("Bravo ✓"),
                           QStringLiteral("Charlie"),         QStringLiteral("-"),
                           QStringLiteral("Manage Recents…"), QStringLiteral("Make This the Default Site")};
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
            if (action->objectName() == QStringLiteral("recentsMenuItem"))
                QCOMPARE(action->isCheckable(), action->isChecked());
        }
        for (QAction* action : menu.actions())
            action->trigger();
        QCOMPARE(menuEntries(&menu), entries);

        QStringList expectedIds;
        for (const auto& item : items)
            expectedIds << item.first.toLower();
        QCOMPARE(chosen.ids, expectedIds);
        QCOMPARE(chosen.manages, 1);
    }

    void toolButton()
    {
        Chosen chosen;
        RecentsMenu button(chosen.items({{QStringLiteral("Alpha"), true}}),
                           QStringLiteral("Recently shown sites"), english, chosen.manage());
        QCOMPARE(button.objectName(), QStringLiteral("recentsMenuButton"));
        QCOMPARE(button.text(), QStringLiteral("Recents"));
        QCOMPARE(button.toolTip(), QStringLiteral("Recently shown sites"));
        QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
        QVERIFY(button.menu());
        QCOMPARE(menuEntries(button.menu()), (QStringList{QStringLiteral("Alpha ✓"), QStringLiteral("-"),
                                                          QStringLiteral("Manage Recents…")}));

        button.setItems(chosen.items({{QStringLiteral("Bravo"), false}, {QStringLiteral("Alpha"), true}}));
        QCOMPARE(menuEntries(button.menu()),
                 (QStringList{QStringLiteral("Bravo"), QStringLiteral("Alpha ✓"), QStringLiteral("-"),
                              QStringLiteral("Manage Recents…")}));
        QCOMPARE(button.items().size(), 2);
    }

    void followsItsToolBar()
    {
        QToolBar toolBar;
        toolBar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto* button = new RecentsMenu({}, QStringLiteral("Help"), english, [] {});
        toolBar.addWidget(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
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
        std::unique_ptr<RecentsMenu> button;
        QList<RecentsMenuItem> items =
            chosen.items({{QStringLiteral("Alpha"), false}, {QStringLiteral("Bravo"), true}});
        items[0].action = [&] {
            chosen.ids << QStringLiteral("alpha");
            button->setItems(
                chosen.items({{QStringLiteral("Alpha"), true}, {QStringLiteral("Bravo"), false}}));
        };
        button = std::make_unique<RecentsMenu>(items, QString(), english, chosen.manage());
        QPointer<QAction> alpha = button->menu()->actions().first();
        alpha->trigger();
        QCOMPARE(chosen.ids, QStringList{QStringLiteral("alpha")});
        QCOMPARE(menuEntries(button->menu()),
                 (QStringList{QStringLiteral("Alpha ✓"), QStringLiteral("Bravo"), QStringLiteral("-"),
                              QStringLiteral("Manage Recents…")}));
        QTRY_VERIFY(!alpha);
    }

    void extraActionsStayTheHosts()
    {
        QAction shared(QStringLiteral("Make This the Default Site"));
        RecentsMenu button(
            {}, QString(), english, [] {},
            [&](QMenu* menu) {
                menu->addAction(&shared);
                menu->addMenu(QStringLiteral("More"))->addAction(QStringLiteral("Inner"));
            });
        QPointer<QMenu> firstSubmenu = button.menu()->actions().last()->menu<QMenu*>();
        QVERIFY(firstSubmenu);
        button.setItems({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(button.menu()->actions().count(&shared), 1);
        QCOMPARE(shared.text(), QStringLiteral("Make This the Default Site"));
        // Menus the extra content made on the menu go with the rebuild instead of piling up.
        QVERIFY(!firstSubmenu);
        QCOMPARE(button.menu()->findChildren<QMenu*>().size(), 1);
    }
};

QTEST_MAIN(TestRecentsMenu)
#include "tst_recentsmenu.moc"
