#include "OwlcrestLib/OwlcrestUI/Badges.h"
#include "OwlcrestLib/OwlcrestUI/RecentsList.h"
#include "OwlcrestLib/OwlcrestUI/WindowSetup.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace OwlcrestUI;

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

QList<RecentsRow> threeRows()
{
    return {
        {QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral("Region A"), false, false},
        {QStringLiteral("b"), QStringLiteral("Bravo"), QStringLiteral("Region B"), true, false},
        {QStringLiteral("c"), QStringLiteral("Charlie"), QStringLiteral("Region C"), false, true},
    };
}

// Plays the host: keeps the rows, does what the list asks the way an application would (rebuilding the
// list at once) and records every call.
// Which of the host's optional actions it offers.
struct Options
{
    bool add = false;
    bool edit = false;
    bool makeDefault = false;
    bool rebuildsOnRemove = true; // a host may also rebuild later, from its own change notice
};

struct Host
{
    explicit Host(QList<RecentsRow> initialRows, Options options = {}, QWidget* leading = nullptr,
                  RecentsPrimaryAction primary = RecentsPrimaryAction::use)
        : rows(std::move(initialRows))
        , rebuildsOnRemove(options.rebuildsOnRemove)
    {
        RecentsListActions actions;
        if (options.add)
            actions.add = [this] { ++added; };
        if (options.edit)
            actions.edit = [this](const QString& id) { edited << id; };
        if (options.makeDefault)
            actions.makeDefault = [this](const QString& id) { madeDefault << id; };
        actions.use = [this](const QString& id) { used << id; };
        actions.remove = [this](const QString& id) {
            removed << id;
            rows.removeIf([&](const RecentsRow& row) { return row.id == id; });
            if (rebuildsOnRemove)
                list->setRows(rows);
        };
        actions.clearAll = [this] {
            ++cleared;
            rows.clear();
            list->setRows(rows);
        };
        list = std::make_unique<RecentsList>(rows, primary, RecentsSubtitleStyle::caption,
                                             QStringLiteral("Every place goes."), english, std::move(actions),
                                             leading);
    }

    template<typename T> T* find(const QString& name) const { return list->findChild<T*>(name); }
    QToolButton* toolButton(const QString& name) const { return find<QToolButton>(name); }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    QToolButton* rowButton(const QString& id, const QString& name) const
    {
        QWidget* row = list->rowView(id);
        return row ? row->findChild<QToolButton*>(name) : nullptr;
    }

    QList<RecentsRow> rows;
    bool rebuildsOnRemove;
    QStringList used, edited, madeDefault, removed;
    int added = 0;
    int cleared = 0;
    std::unique_ptr<RecentsList> list;
};

QStringList menuEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

// Answers the clear confirmation once it shows, from the event loop, with the named button.
void answerClearDialog(RecentsList* list, const QString& buttonName)
{
    QTimer::singleShot(0, list, [list, buttonName] {
        auto* box = list->findChild<QMessageBox*>(QStringLiteral("recentsClearDialog"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        auto* button = box->findChild<QPushButton*>(buttonName);
        QVERIFY(button);
        button->click();
    });
}

} // namespace

class TestRecentsList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyStateWithoutRowsOrLeading()
    {
        Host host({});
        host.list->show();
        auto* stack = host.find<QStackedWidget>(QString());
        QVERIFY(stack);
        auto* empty = host.find<QWidget>(QStringLiteral("recentsEmptyState"));
        QVERIFY(empty);
        QCOMPARE(stack->currentWidget(), empty);
        QVERIFY(!host.find<QListWidget>(QStringLiteral("recentsList"))->isVisible());
        QCOMPARE(host.find<QLabel>(QStringLiteral("recentsEmptyTitle"))->text(),
                 QStringLiteral("No Recents"));
        QCOMPARE(host.find<QLabel>(QStringLiteral("recentsEmptyHint"))->text(),
                 QStringLiteral("Places you use appear here."));
        QVERIFY(!host.list->selection());
        QVERIFY(!host.toolButton(QStringLiteral("recentsRemoveButton"))->isEnabled());
        QVERIFY(!host.toolButton(QStringLiteral("recentsClearButton"))->isEnabled());
        QVERIFY(!host.toolButton(QStringLiteral("recentsAddButton")));
    }

    void windowFrame()
    {
        Host host(threeRows());
        QCOMPARE(host.list->minimumSize(), QSize(380, 240));
        auto* setup = host.find<WindowSetup>(QString());
        QVERIFY(setup);
        QCOMPARE(setup->autosaveName(), QStringLiteral("RecentsWindow"));

        // Hosted in a window, the list gives the window its title.
        QWidget window;
        auto* list = host.list.release();
        list->setParent(&window);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Recents"));
        QTRY_COMPARE(WindowSetup::frameAutosaveName(&window), QStringLiteral("RecentsWindow"));
    }

    void leadingContentKeepsTheListWithAHint()
    {
        auto* leading = new QLabel(QStringLiteral("Host content"));
        Host host({}, {}, leading);
        host.list->show();
        QVERIFY(host.list->hasLeading());
        auto* list = host.find<QListWidget>(QStringLiteral("recentsList"));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemWidget(list->item(0)), leading);
        auto* hint = host.find<QLabel>(QStringLiteral("recentsHint"));
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("Places you use appear here."));
        QVERIFY(!host.toolButton(QStringLiteral("recentsClearButton"))->isEnabled());

        // Rows replace the hint; the host's content stays first and is never selectable.
        host.list->setRows(threeRows());
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemWidget(list->item(0)), leading);
        QTRY_VERIFY(!host.find<QLabel>(QStringLiteral("recentsHint")));
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));
        list->setCurrentRow(0);
        QVERIFY(!host.list->selection());
    }

    void selectionFollowsClicksAndRebuilds()
    {
        Host host(threeRows());
        host.list->show();
        QSignalSpy changed(host.list.get(), &RecentsList::selectionChanged);
        QVERIFY(!host.toolButton(QStringLiteral("recentsRemoveButton"))->isEnabled());

        QTest::mouseClick(host.list->rowView(QStringLiteral("b")), Qt::LeftButton);
        QCOMPARE(host.list->selection(), QStringLiteral("b"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(host.toolButton(QStringLiteral("recentsRemoveButton"))->isEnabled());
        QVERIFY(host.used.isEmpty());

        // A rebuild that still has the row keeps it selected, in the list too.
        auto rows = threeRows();
        rows[0].title = QStringLiteral("Alpha, renamed");
        host.list->setRows(rows);
        QCOMPARE(host.list->selection(), QStringLiteral("b"));
        auto* list = host.find<QListWidget>(QStringLiteral("recentsList"));
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->itemWidget(list->selectedItems().first()), host.list->rowView(QStringLiteral("b")));
        QCOMPARE(changed.count(), 1);

        // One without it drops the selection.
        rows.removeAt(1);
        host.list->setRows(rows);
        QVERIFY(!host.list->selection());
        QCOMPARE(changed.count(), 2);
        QVERIFY(!host.toolButton(QStringLiteral("recentsRemoveButton"))->isEnabled());

        host.list->setSelection(QStringLiteral("nowhere"));
        QVERIFY(!host.list->selection());
    }

    void rowRemoveButton_data()
    {
        QTest::addColumn<QString>("removedId");
        QTest::addColumn<bool>("rebuildsAtOnce");
        QTest::addColumn<std::optional<QString>>("selectionAfter");
        const std::optional<QString> none;
        const std::optional<QString> kept = QStringLiteral("b");
        QTest::newRow("the selected row") << QStringLiteral("b") << true << none;
        QTest::newRow("the selected row, rebuilt later") << QStringLiteral("b") << false << none;
        QTest::newRow("another row") << QStringLiteral("a") << true << kept;
        QTest::newRow("another row, rebuilt later") << QStringLiteral("a") << false << kept;
    }

    void rowRemoveButton()
    {
        QFETCH(QString, removedId);
        QFETCH(bool, rebuildsAtOnce);
        QFETCH(std::optional<QString>, selectionAfter);
        Host host(threeRows(), {.rebuildsOnRemove = rebuildsAtOnce});
        host.list->show();
        host.list->setSelection(QStringLiteral("b"));

        QToolButton* minus = host.rowButton(removedId, QStringLiteral("recentsRowRemoveButton"));
        QVERIFY(minus);
        QCOMPARE(minus->toolTip(), QStringLiteral("Remove"));
        minus->click();
        QCOMPARE(host.removed, QStringList{removedId});
        QCOMPARE(host.list->selection(), selectionAfter);
        QCOMPARE(host.find<QListWidget>(QStringLiteral("recentsList"))->selectedItems().size(),
                 selectionAfter ? 1 : 0);
        host.list->setRows(host.rows);
        QVERIFY(!host.list->rowView(removedId));
        QCOMPARE(host.list->selection(), selectionAfter);
    }

    void removeSelected_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("toolbar button") << false;
        QTest::newRow("Delete key") << true;
    }

    void removeSelected()
    {
        QFETCH(bool, byKey);
        Host host(threeRows());
        host.list->show();
        QVERIFY(QTest::qWaitForWindowActive(host.list.get()));
        auto* list = host.find<QListWidget>(QStringLiteral("recentsList"));
        list->setFocus();
        const auto trigger = [&] {
            if (byKey)
                QTest::keyClick(list, Qt::Key_Delete);
            else
                host.toolButton(QStringLiteral("recentsRemoveButton"))->click();
        };

        // Nothing selected: nothing happens.
        trigger();
        QVERIFY(host.removed.isEmpty());

        QTest::mouseClick(host.list->rowView(QStringLiteral("c")), Qt::LeftButton);
        trigger();
        QCOMPARE(host.removed, QStringList{QStringLiteral("c")});
        QVERIFY(!host.list->selection());
        QVERIFY(!host.toolButton(QStringLiteral("recentsRemoveButton"))->isEnabled());
        trigger();
        QCOMPARE(host.removed.size(), 1);
    }

    void clearConfirmation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("clears");
        QTest::newRow("confirmed") << QStringLiteral("recentsClearConfirmButton") << 1;
        QTest::newRow("cancelled") << QStringLiteral("recentsClearCancelButton") << 0;
    }

    void clearConfirmation()
    {
        QFETCH(QString, button);
        QFETCH(int, clears);
        Host host(threeRows());
        host.list->show();
        host.list->setSelection(QStringLiteral("a"));
        QSignalSpy confirming(host.list.get(), &RecentsList::confirmingClearChanged);

        answerClearDialog(host.list.get(), button);
        QVERIFY(host.toolButton(QStringLiteral("recentsClearButton"))->isEnabled());
        host.toolButton(QStringLiteral("recentsClearButton"))->click();
        QVERIFY(host.list->isConfirmingClear());
        auto* box = host.find<QMessageBox>(QStringLiteral("recentsClearDialog"));
        QCOMPARE(box->text(), QStringLiteral("Clear all recents?"));
        QCOMPARE(box->informativeText(), QStringLiteral("Every place goes."));
        QCOMPARE(box->findChild<QPushButton*>(QStringLiteral("recentsClearConfirmButton"))->text(),
                 QStringLiteral("Clear All"));
        QCOMPARE(box->findChild<QPushButton*>(QStringLiteral("recentsClearCancelButton"))->text(),
                 QStringLiteral("Cancel"));

        QTRY_VERIFY(!host.list->isConfirmingClear());
        QCOMPARE(confirming.count(), 2);
        QCOMPARE(host.cleared, clears);
        QVERIFY(host.removed.isEmpty());
        QVERIFY(host.used.isEmpty());
        if (clears) {
            QVERIFY(!host.list->selection());
            QCOMPARE(host.find<QStackedWidget>(QString())->currentWidget(),
                     host.find<QWidget>(QStringLiteral("recentsEmptyState")));
            QVERIFY(!host.toolButton(QStringLiteral("recentsClearButton"))->isEnabled());
        } else {
            QCOMPARE(host.list->selection(), QStringLiteral("a"));
            QCOMPARE(host.list->rows().size(), 3);
        }
    }

    void contextMenu_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("withEdit");
        QTest::addColumn<bool>("withMakeDefault");
        QTest::addColumn<QStringList>("entries");
        const QString use = QStringLiteral("Use");
        const QString edit = QStringLiteral("Edit…");
        const QString makeDefault = QStringLiteral("Make Default");
        const QString divider = QStringLiteral("-");
        const QString remove = QStringLiteral("Remove");
        QTest::newRow("every action")
            << QStringLiteral("a") << true << true << QStringList{use, edit, makeDefault, divider, remove};
        QTest::newRow("default row hides make-default")
            << QStringLiteral("c") << true << true << QStringList{use, edit, divider, remove};
        QTest::newRow("no edit") << QStringLiteral("a") << false << true
                                 << QStringList{use, makeDefault, divider, remove};
        QTest::newRow("no make-default")
            << QStringLiteral("a") << true << false << QStringList{use, edit, divider, remove};
        QTest::newRow("bare") << QStringLiteral("b") << false << false << QStringList{use, divider, remove};
    }

    void contextMenu()
    {
        QFETCH(QString, id);
        QFETCH(bool, withEdit);
        QFETCH(bool, withMakeDefault);
        QFETCH(QStringList, entries);
        Host host(threeRows(), {.edit = withEdit, .makeDefault = withMakeDefault});
        std::unique_ptr<QMenu> menu(host.list->contextMenuFor(id, nullptr));
        QVERIFY(menu);
        QCOMPARE(menuEntries(menu.get()), entries);

        // Every item hands the row's id to its own action.
        for (QAction* action : menu->actions())
            action->trigger();
        QCOMPARE(host.used, QStringList{id});
        QCOMPARE(host.edited, withEdit ? QStringList{id} : QStringList());
        QCOMPARE(host.madeDefault,
                 entries.contains(QStringLiteral("Make Default")) ? QStringList{id} : QStringList());
        QCOMPARE(host.removed, QStringList{id});
        QVERIFY(!host.list->contextMenuFor(QStringLiteral("gone"), nullptr));
    }

    void rightClickPopsUpTheRowMenu()
    {
        Host host(threeRows());
        host.list->show();
        QWidget* row = host.list->rowView(QStringLiteral("a"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), row->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(row, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = host.find<QMenu>(QStringLiteral("recentsRowMenu"))) && menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Use"));
        menu->close();
        QTRY_VERIFY(!host.find<QMenu>(QStringLiteral("recentsRowMenu")));
        QVERIFY(!host.list->selection());
    }

    void rowButtons_data()
    {
        QTest::addColumn<RecentsPrimaryAction>("primary");
        QTest::addColumn<bool>("withEdit");
        QTest::addColumn<QString>("useHelp");
        QTest::newRow("use, with edit")
            << RecentsPrimaryAction::use << true << QStringLiteral("Use this place");
        QTest::newRow("open in new window, no edit") << RecentsPrimaryAction::openInNewWindow << false
                                                     << QStringLiteral("Open this place in a new window");
    }

    void rowButtons()
    {
        QFETCH(RecentsPrimaryAction, primary);
        QFETCH(bool, withEdit);
        QFETCH(QString, useHelp);
        Host host(threeRows(), {.edit = withEdit}, nullptr, primary);
        host.list->show();

        QToolButton* use = host.rowButton(QStringLiteral("a"), QStringLiteral("recentsRowUseButton"));
        QCOMPARE(use->toolTip(), useHelp);
        // Every row button shows a symbol, the circled ones included.
        QVERIFY(!use->icon().isNull());
        QVERIFY(
            !host.rowButton(QStringLiteral("a"), QStringLiteral("recentsRowRemoveButton"))->icon().isNull());
        use->click();
        QCOMPARE(host.used, QStringList{QStringLiteral("a")});

        QToolButton* edit = host.rowButton(QStringLiteral("a"), QStringLiteral("recentsRowEditButton"));
        QCOMPARE(edit != nullptr, withEdit);
        if (edit) {
            QCOMPARE(edit->toolTip(), QStringLiteral("Edit this place"));
            edit->click();
            QCOMPARE(host.edited, QStringList{QStringLiteral("a")});
        }

        // A double click anywhere on the row uses it, once.
        QTest::mouseDClick(
            host.list->rowView(QStringLiteral("b"))->findChild<QLabel*>(QStringLiteral("recentsRowTitle")),
            Qt::LeftButton);
        QCOMPARE(host.used, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(host.removed.isEmpty());
    }

    void rowTextsAndBadges()
    {
        auto rows = threeRows();
        rows.append({QStringLiteral("d"), QStringLiteral("Delta"), QStringLiteral("Region D"), true, true});
        Host host(rows);
        const auto badgeNames = [&](const QString& id) {
            QStringList names;
            const auto labels = host.list->rowView(id)->findChildren<QLabel*>();
            for (const QLabel* label : labels) {
                if (qobject_cast<const InUseBadge*>(label) || qobject_cast<const DefaultBadge*>(label))
                    names << label->text();
            }
            return names;
        };
        QCOMPARE(badgeNames(QStringLiteral("a")), QStringList());
        QCOMPARE(badgeNames(QStringLiteral("b")), QStringList{QStringLiteral("In Use")});
        QCOMPARE(badgeNames(QStringLiteral("c")), QStringList{QStringLiteral("Default")});
        QCOMPARE(badgeNames(QStringLiteral("d")),
                 (QStringList{QStringLiteral("In Use"), QStringLiteral("Default")}));

        // Both badges sit before the buttons, in-use first.
        QLayout* layout = host.list->rowView(QStringLiteral("d"))->layout();
        const int inUse = layout->indexOf(host.list->rowView(QStringLiteral("d"))->findChild<InUseBadge*>());
        const int isDefault =
            layout->indexOf(host.list->rowView(QStringLiteral("d"))->findChild<DefaultBadge*>());
        const int useButton =
            layout->indexOf(host.rowButton(QStringLiteral("d"), QStringLiteral("recentsRowUseButton")));
        QVERIFY(inUse >= 0 && inUse < isDefault && isDefault < useButton);

        QWidget* row = host.list->rowView(QStringLiteral("c"));
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("recentsRowTitle"))->text(),
                 QStringLiteral("Charlie"));
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("recentsRowSubtitle"))->text(),
                 QStringLiteral("Region C"));
    }

    void addButton()
    {
        Host host(threeRows(), {.add = true});
        QToolButton* add = host.toolButton(QStringLiteral("recentsAddButton"));
        QVERIFY(add);
        QCOMPARE(add->text(), QStringLiteral("Add"));
        QCOMPARE(host.action(QStringLiteral("recentsAddAction"))->toolTip(),
                 QStringLiteral("Add a place to the recents"));
        add->click();
        QCOMPARE(host.added, 1);

        // The toolbar's order: add, remove, clear.
        const QList<QAction*> actions = host.list->toolBar()->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0], host.action(QStringLiteral("recentsAddAction")));
        QCOMPARE(actions[1], host.action(QStringLiteral("recentsRemoveAction")));
        QCOMPARE(actions[2], host.action(QStringLiteral("recentsClearAction")));
    }
};

QTEST_MAIN(TestRecentsList)
#include "tst_recentslist.moc"
