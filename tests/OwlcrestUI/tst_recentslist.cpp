#include "OwlcrestLib/OwlcrestUI/recents/Badges.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsList.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowSetup.h"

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

using namespace Qt::StringLiterals;

using namespace OwlcrestUI;

namespace {

// Fixed so that the English texts compared below don't depend on the locale of the machine running
// the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// One plain row, one in use and one default. The tests rely on these ids, their order and which
// row has which flag.
QList<RecentsRow> threeRows()
{
    return {
        {.id = u"a"_s, .title = u"Alpha"_s, .subtitle = u"Region A"_s},
        {.id = u"b"_s, .title = u"Bravo"_s, .subtitle = u"Region B"_s, .isInUse = true},
        {.id = u"c"_s, .title = u"Charlie"_s, .subtitle = u"Region C"_s, .isDefault = true},
    };
}

// Which of the host's optional actions it offers, and how its list is set up.
struct Options
{
    bool add = false;
    bool edit = false;
    bool makeDefault = false;
    bool rebuildsOnRemove = true; // a host may also rebuild later, from its own change notice
    // Null means the host puts no content of its own above the rows.
    QWidget* leading = nullptr;
    RecentsPrimaryAction primary = RecentsPrimaryAction::use;
};

// Plays the host: keeps the rows, does what the list asks the way an application would (rebuilding the
// list at once) and records every call.
struct Host
{
    // Optional actions get a function only when the options ask for them; otherwise they stay
    // empty, and the tests expect the matching button or menu entry to be missing. The lambdas
    // capture this, so a Host must stay at the same address while its list is alive.
    explicit Host(QList<RecentsRow> initialRows, Options options = {})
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
            // When this is off, the list still shows the removed row until the test calls
            // setRows() itself, which is the case of a host that rebuilds later.
            if (rebuildsOnRemove)
                list->setRows(rows);
        };
        actions.clearAll = [this] {
            ++cleared;
            rows.clear();
            list->setRows(rows);
        };
        // Built after the actions are complete, because they are moved into the list here. The
        // callbacks use the list pointer, which is set by the time a test can trigger one.
        list =
            std::make_unique<RecentsList>(rows,
                                          RecentsListOptions{.primaryAction = options.primary,
                                                             .subtitleStyle = RecentsSubtitleStyle::caption,
                                                             .clearMessage = u"Every place goes."_s,
                                                             .locale = english,
                                                             .leading = options.leading},
                                          std::move(actions));
    }

    // A null name matches children of any name, so find<QStackedWidget>(QString()) returns a child
    // by its type alone.
    template<typename T> T* find(const QString& name) const { return list->findChild<T*>(name); }
    QToolButton* toolButton(const QString& name) const { return find<QToolButton>(name); }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    QToolButton* rowButton(const QString& id, const QString& name) const
    {
        // The result is null both for an id without a row and for a row without that button.
        // rowButtons() uses the second case to check that Edit is left out.
        QWidget* row = list->rowView(id);
        return row ? row->findChild<QToolButton*>(name) : nullptr;
    }

    QList<RecentsRow> rows;
    bool rebuildsOnRemove;
    QStringList used, edited, madeDefault, removed;
    int added = 0;
    int cleared = 0;
    // Declared last and so destroyed first, while the members its callbacks write to still exist.
    std::unique_ptr<RecentsList> list;
};

// Flattens a menu into strings, with "-" for a separator. Texts are taken as they stand, so a
// marked letter would show up as an ampersand in the comparison.
QStringList menuEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? u"-"_s : action->text());
    return entries;
}

// Answers the clear confirmation once it shows, from the event loop, with the named button.
void answerClearDialog(RecentsList* list, const QString& buttonName)
{
    // The dialog doesn't exist yet when this is called, so the lookup waits until events are next
    // processed. The list is the timer's context object: if it is destroyed first, the call is
    // dropped. A failing QVERIFY in here leaves just the lambda, and the test goes on after
    // recording the failure.
    QTimer::singleShot(0, list, [list, buttonName] {
        auto* box = list->findChild<QMessageBox*>(u"recentsClearDialog"_s);
        QVERIFY(box);
        QVERIFY(box->isVisible());
        auto* button = box->findChild<QPushButton*>(buttonName);
        QVERIFY(button);
        button->click();
    });
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Each test makes its own
// Host, so no selection or recorded call carries over to the next.
class TestRecentsList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheSelectedRowIsPaintedSelected()
    {
        Host host(threeRows());
        host.list->resize(420, 320);
        host.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.list.get()));
        auto* view = host.list->findChild<QListWidget*>(u"recentsList"_s);
        QVERIFY(view);
        const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
        // Whether the row's background is the highlight (styles shade it a little).
        const auto highlighted = [view, highlight](int row) {
            const QImage image = view->viewport()->grab().toImage();
            const QRect rect = view->visualItemRect(view->item(row));
            const QColor colour = image.pixelColor(rect.left() + 1, rect.center().y());
            // The differences of the three channels are added up. A colour that is off by 4 in
            // red, green and blue gives 12 and still counts as the highlight; a sum of 13 doesn't.
            return qAbs(colour.red() - highlight.red()) + qAbs(colour.green() - highlight.green()) +
                       qAbs(colour.blue() - highlight.blue()) <=
                   12;
        };
        const auto titleColour = [&host](const QString& id) {
            auto* title = host.list->rowView(id)->findChild<QLabel*>(u"recentsRowTitle"_s);
            // Looks up the label's own palette at its foreground role, so it notices a change to
            // either one.
            return title->palette().color(title->foregroundRole());
        };

        // The list takes the keyboard focus with nothing selected: no row looks selected.
        host.list->activateWindow();
        // An item view that gains focus by other means than the mouse can make its first item
        // current by itself. The checks below require that this doesn't happen here.
        view->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(host.list->selection(), std::nullopt);
        for (int row = 0; row < 3; ++row)
            QVERIFY2(!highlighted(row), qPrintable(QString::number(row)));
        // Nor is one current, which some styles paint like a selected row.
        QTRY_VERIFY(!view->currentIndex().isValid());
        // The arrow keys start at the first row, and select it.
        QTest::keyClick(view, Qt::Key_Down);
        QTRY_COMPARE(host.list->selection(), std::optional(u"a"_s));
        QVERIFY(highlighted(0));

        // A selected row is painted so, its texts in the highlight's text colour; the others keep theirs.
        host.list->setSelection(u"b"_s);
        QTRY_VERIFY(highlighted(1));
        // Needs no wait of its own: once row 1 is seen painted as selected, row 0 must have lost
        // the highlight already.
        QVERIFY(!highlighted(0));
        QCOMPARE(titleColour(u"b"_s), view->palette().color(QPalette::Active, QPalette::HighlightedText));
        QCOMPARE(titleColour(u"a"_s), view->palette().color(QPalette::Active, QPalette::WindowText));
        host.list->setSelection(std::nullopt);
        // Clearing the selection has to give the row its normal text colour back, or its title
        // would keep the highlight's text colour on a plain background.
        QCOMPARE(titleColour(u"b"_s), view->palette().color(QPalette::Active, QPalette::WindowText));
    }

    void emptyStateWithoutRowsOrLeading()
    {
        Host host({});
        host.list->show();
        auto* stack = host.find<QStackedWidget>(QString());
        QVERIFY(stack);
        auto* empty = host.find<QWidget>(u"recentsEmptyState"_s);
        QVERIFY(empty);
        QCOMPARE(stack->currentWidget(), empty);
        // The list widget still exists behind the empty page, so the lookup finds it; being on a
        // page the stack doesn't show is what makes it invisible.
        QVERIFY(!host.find<QListWidget>(u"recentsList"_s)->isVisible());
        QCOMPARE(host.find<QLabel>(u"recentsEmptyTitle"_s)->text(), u"No Recents"_s);
        QCOMPARE(host.find<QLabel>(u"recentsEmptyHint"_s)->text(), u"Places you use appear here."_s);
        QVERIFY(!host.list->selection());
        QVERIFY(!host.toolButton(u"recentsRemoveButton"_s)->isEnabled());
        QVERIFY(!host.toolButton(u"recentsClearButton"_s)->isEnabled());
        // Without an add action there is no button at all, whereas Remove and Clear stay in the
        // toolbar, disabled.
        QVERIFY(!host.toolButton(u"recentsAddButton"_s));
    }

    void windowFrame()
    {
        Host host(threeRows());
        QCOMPARE(host.list->minimumSize(), QSize(380, 240));
        auto* setup = host.find<WindowSetup>(QString());
        QVERIFY(setup);
        QCOMPARE(setup->autosaveName(), u"RecentsWindow"_s);

        // Hosted in a window, the list gives the window its title.
        QWidget window;
        // From here the window owns the list and deletes it at the end of the test. host.list is
        // now null, so the host's lookup helpers must not be used any more.
        auto* list = host.list.release();
        list->setParent(&window);
        window.show();
        QCOMPARE(window.windowTitle(), u"Recents"_s);
        // The title has to be set by the time show() returns, while the frame name may follow from
        // the event loop, so it is waited for.
        QTRY_COMPARE(WindowSetup::frameAutosaveName(&window), u"RecentsWindow"_s);
    }

    void leadingContentKeepsTheListWithAHint()
    {
        auto* leading = new QLabel(u"Host content"_s);
        Host host({}, {.leading = leading});
        host.list->show();
        QVERIFY(host.list->hasLeading());
        auto* list = host.find<QListWidget>(u"recentsList"_s);
        QVERIFY(list->isVisible());
        // With no recents, the host's content is item 0 and the hint takes the second item, so the
        // empty page isn't used.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemWidget(list->item(0)), leading);
        auto* hint = host.find<QLabel>(u"recentsHint"_s);
        QVERIFY(hint);
        QCOMPARE(hint->text(), u"Places you use appear here."_s);
        QVERIFY(!host.toolButton(u"recentsClearButton"_s)->isEnabled());

        // Rows replace the hint; the host's content stays first and is never selectable.
        host.list->setRows(threeRows());
        // One leading item plus three rows makes 4, which shows that the hint's item is already
        // gone.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemWidget(list->item(0)), leading);
        // The hint's label may outlive its item until the event loop deletes it, so its absence is
        // waited for.
        QTRY_VERIFY(!host.find<QLabel>(u"recentsHint"_s));
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));
        // Makes the leading item current from code, past the mouse and keyboard, and the list must
        // still report no selection.
        list->setCurrentRow(0);
        QVERIFY(!host.list->selection());
    }

    void selectionFollowsClicksAndRebuilds()
    {
        Host host(threeRows());
        host.list->show();
        // Counts the changes, so that a rebuild which keeps the selection can be told from one
        // that drops it.
        QSignalSpy changed(host.list.get(), &RecentsList::selectionChanged);
        QVERIFY(!host.toolButton(u"recentsRemoveButton"_s)->isEnabled());

        QTest::mouseClick(host.list->rowView(u"b"_s), Qt::LeftButton);
        QCOMPARE(host.list->selection(), u"b"_s);
        QCOMPARE(changed.count(), 1);
        QVERIFY(host.toolButton(u"recentsRemoveButton"_s)->isEnabled());
        // A single click selects a row without using it; using it takes the row's button, its menu
        // or a double click.
        QVERIFY(host.used.isEmpty());

        // A rebuild that still has the row keeps it selected, in the list too.
        auto rows = threeRows();
        rows[0].title = u"Alpha, renamed"_s;
        host.list->setRows(rows);
        QCOMPARE(host.list->selection(), u"b"_s);
        auto* list = host.find<QListWidget>(u"recentsList"_s);
        QCOMPARE(list->selectedItems().size(), 1);
        // The row's widget is looked up again by id after the rebuild, because setRows() may have
        // replaced it.
        QCOMPARE(list->itemWidget(list->selectedItems().first()), host.list->rowView(u"b"_s));
        // Keeping b through the rebuild is no change, so the count stays at 1. It reaches 2 below,
        // when b itself disappears.
        QCOMPARE(changed.count(), 1);

        // One without it drops the selection.
        rows.removeAt(1);
        host.list->setRows(rows);
        QVERIFY(!host.list->selection());
        QCOMPARE(changed.count(), 2);
        QVERIFY(!host.toolButton(u"recentsRemoveButton"_s)->isEnabled());

        // An id that has no row ends up as no selection rather than being kept for a later rebuild
        // to find.
        host.list->setSelection(u"nowhere"_s);
        QVERIFY(!host.list->selection());
    }

    void rowRemoveButton_data()
    {
        QTest::addColumn<QString>("removedId");
        QTest::addColumn<bool>("rebuildsAtOnce");
        QTest::addColumn<std::optional<QString>>("selectionAfter");
        // Data columns take the exact type they were declared with, so the values are typed
        // optionals and not a bare nullopt or string.
        const std::optional<QString> none;
        const std::optional<QString> kept = u"b"_s;
        // The test selects b before each removal. Removing b must therefore clear the selection,
        // and removing a must leave b selected.
        QTest::newRow("the selected row") << u"b"_s << true << none;
        QTest::newRow("the selected row, rebuilt later") << u"b"_s << false << none;
        QTest::newRow("another row") << u"a"_s << true << kept;
        QTest::newRow("another row, rebuilt later") << u"a"_s << false << kept;
    }

    void rowRemoveButton()
    {
        QFETCH(QString, removedId);
        QFETCH(bool, rebuildsAtOnce);
        QFETCH(std::optional<QString>, selectionAfter);
        Host host(threeRows(), {.rebuildsOnRemove = rebuildsAtOnce});
        host.list->show();
        host.list->setSelection(u"b"_s);

        QToolButton* minus = host.rowButton(removedId, u"recentsRowRemoveButton"_s);
        QVERIFY(minus);
        QCOMPARE(minus->toolTip(), u"Remove"_s);
        minus->click();
        QCOMPARE(host.removed, QStringList{removedId});
        // Checked before the setRows() call below, so for a host that rebuilds later the selection
        // must be right while the list still holds the removed row.
        QCOMPARE(host.list->selection(), selectionAfter);
        QCOMPARE(host.find<QListWidget>(u"recentsList"_s)->selectedItems().size(), selectionAfter ? 1 : 0);
        // This is the late rebuild. For a host that rebuilt at once it passes the same rows again,
        // and the selection must stay the same.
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
        // Key presses need a focused widget, and a widget gets the focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(host.list.get()));
        auto* list = host.find<QListWidget>(u"recentsList"_s);
        list->setFocus();
        // Runs the same steps by either route, so the Delete key and the toolbar button are held
        // to the same behaviour.
        const auto trigger = [&] {
            if (byKey)
                QTest::keyClick(list, Qt::Key_Delete);
            else
                host.toolButton(u"recentsRemoveButton"_s)->click();
        };

        // Nothing selected: nothing happens.
        trigger();
        QVERIFY(host.removed.isEmpty());

        QTest::mouseClick(host.list->rowView(u"c"_s), Qt::LeftButton);
        trigger();
        QCOMPARE(host.removed, QStringList{u"c"_s});
        QVERIFY(!host.list->selection());
        QVERIFY(!host.toolButton(u"recentsRemoveButton"_s)->isEnabled());
        // No neighbour is selected in place of the removed row, so a second press finds nothing to
        // remove and the count stays at 1.
        trigger();
        QCOMPARE(host.removed.size(), 1);
    }

    void clearConfirmation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("clears");
        QTest::newRow("confirmed") << u"recentsClearConfirmButton"_s << 1;
        QTest::newRow("cancelled") << u"recentsClearCancelButton"_s << 0;
    }

    void clearConfirmation()
    {
        QFETCH(QString, button);
        QFETCH(int, clears);
        Host host(threeRows());
        host.list->show();
        host.list->setSelection(u"a"_s);
        QSignalSpy confirming(host.list.get(), &RecentsList::confirmingClearChanged);

        // Set up before the click, since the answer must already be queued when the dialog opens.
        answerClearDialog(host.list.get(), button);
        QVERIFY(host.toolButton(u"recentsClearButton"_s)->isEnabled());
        host.toolButton(u"recentsClearButton"_s)->click();
        // The click returns while the dialog is still open, so its texts can be read here before
        // the queued answer closes it.
        QVERIFY(host.list->isConfirmingClear());
        auto* box = host.find<QMessageBox>(u"recentsClearDialog"_s);
        QCOMPARE(box->text(), u"Clear all recents?"_s);
        QCOMPARE(box->informativeText(), u"Every place goes."_s);
        QCOMPARE(box->findChild<QPushButton*>(u"recentsClearConfirmButton"_s)->text(), u"Clear All"_s);
        QCOMPARE(box->findChild<QPushButton*>(u"recentsClearCancelButton"_s)->text(), u"Cancel"_s);

        QTRY_VERIFY(!host.list->isConfirmingClear());
        // One signal comes when the dialog opens and one when it closes, whichever button was
        // pressed.
        QCOMPARE(confirming.count(), 2);
        QCOMPARE(host.cleared, clears);
        // Clearing goes through clearAll in one call and never through a remove call for each row.
        QVERIFY(host.removed.isEmpty());
        QVERIFY(host.used.isEmpty());
        if (clears) {
            QVERIFY(!host.list->selection());
            QCOMPARE(host.find<QStackedWidget>(QString())->currentWidget(),
                     host.find<QWidget>(u"recentsEmptyState"_s));
            QVERIFY(!host.toolButton(u"recentsClearButton"_s)->isEnabled());
        } else {
            QCOMPARE(host.list->selection(), u"a"_s);
            QCOMPARE(host.list->rows().size(), 3);
        }
    }

    void contextMenu_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("withEdit");
        QTest::addColumn<bool>("withMakeDefault");
        QTest::addColumn<QStringList>("entries");
        const QString use = u"Use"_s;
        const QString edit = u"Edit…"_s;
        const QString makeDefault = u"Make Default"_s;
        const QString divider = u"-"_s;
        const QString remove = u"Remove"_s;
        QTest::newRow("every action")
            << u"a"_s << true << true << QStringList{use, edit, makeDefault, divider, remove};
        // The host offers makeDefault here too, but c already is the default, so the entry is left
        // out for this row alone.
        QTest::newRow("default row hides make-default")
            << u"c"_s << true << true << QStringList{use, edit, divider, remove};
        QTest::newRow("no edit") << u"a"_s << false << true << QStringList{use, makeDefault, divider, remove};
        QTest::newRow("no make-default")
            << u"a"_s << true << false << QStringList{use, edit, divider, remove};
        QTest::newRow("bare") << u"b"_s << false << false << QStringList{use, divider, remove};
    }

    void contextMenu()
    {
        QFETCH(QString, id);
        QFETCH(bool, withEdit);
        QFETCH(bool, withMakeDefault);
        QFETCH(QStringList, entries);
        Host host(threeRows(), {.edit = withEdit, .makeDefault = withMakeDefault});
        // The menu is made without a parent, so the test has to own it.
        std::unique_ptr<QMenu> menu(host.list->contextMenuFor(id, nullptr));
        QVERIFY(menu);
        QCOMPARE(menuEntries(menu.get()), entries);

        // Every item hands the row's id to its own action.
        for (QAction* action : menu->actions())
            action->trigger();
        QCOMPARE(host.used, QStringList{id});
        QCOMPARE(host.edited, withEdit ? QStringList{id} : QStringList());
        // Taken from the expected entries and not from withMakeDefault, because row c hides the
        // entry even when the host offers the action.
        QCOMPARE(host.madeDefault, entries.contains(u"Make Default"_s) ? QStringList{id} : QStringList());
        QCOMPARE(host.removed, QStringList{id});
        // An id without a row gives no menu at all, not an empty one.
        QVERIFY(!host.list->contextMenuFor(u"gone"_s, nullptr));
    }

    void rightClickPopsUpTheRowMenu()
    {
        Host host(threeRows());
        host.list->show();
        QWidget* row = host.list->rowView(u"a"_s);
        // Carries the same point twice, in the row's coordinates and in screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), row->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(row, &event);
        QMenu* menu = nullptr;
        // The lookup is part of the condition, so each retry searches again until the menu exists
        // and is visible.
        QTRY_VERIFY((menu = host.find<QMenu>(u"recentsRowMenu"_s)) && menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), u"Use"_s);
        menu->close();
        // A closed menu must be deleted and not kept, or each right click would leave another one
        // under the list.
        QTRY_VERIFY(!host.find<QMenu>(u"recentsRowMenu"_s));
        QVERIFY(!host.list->selection());
    }

    void rowButtons_data()
    {
        QTest::addColumn<RecentsPrimaryAction>("primary");
        QTest::addColumn<bool>("withEdit");
        QTest::addColumn<QString>("useHelp");
        QTest::newRow("use, with edit") << RecentsPrimaryAction::use << true << u"Use this place"_s;
        QTest::newRow("open in new window, no edit")
            << RecentsPrimaryAction::openInNewWindow << false << u"Open this place in a new window"_s;
    }

    void rowButtons()
    {
        QFETCH(RecentsPrimaryAction, primary);
        QFETCH(bool, withEdit);
        QFETCH(QString, useHelp);
        Host host(threeRows(), {.edit = withEdit, .primary = primary});
        host.list->show();

        QToolButton* use = host.rowButton(u"a"_s, u"recentsRowUseButton"_s);
        QCOMPARE(use->toolTip(), useHelp);
        // Every row button shows a symbol, the circled ones included.
        QVERIFY(!use->icon().isNull());
        QVERIFY(!host.rowButton(u"a"_s, u"recentsRowRemoveButton"_s)->icon().isNull());
        use->click();
        QCOMPARE(host.used, QStringList{u"a"_s});

        QToolButton* edit = host.rowButton(u"a"_s, u"recentsRowEditButton"_s);
        QCOMPARE(edit != nullptr, withEdit);
        if (edit) {
            QCOMPARE(edit->toolTip(), u"Edit this place"_s);
            edit->click();
            QCOMPARE(host.edited, QStringList{u"a"_s});
        }

        // A double click anywhere on the row uses it, once.
        QTest::mouseDClick(host.list->rowView(u"b"_s)->findChild<QLabel*>(u"recentsRowTitle"_s),
                           Qt::LeftButton);
        // The a comes from the Use button above. The double click has to add a single b, not one
        // for each press.
        QCOMPARE(host.used, (QStringList{u"a"_s, u"b"_s}));
        QVERIFY(host.removed.isEmpty());
    }

    void rowTextsAndBadges()
    {
        auto rows = threeRows();
        // None of the three standard rows has both flags, so a fourth is added to check two badges
        // side by side.
        rows.append({.id = u"d"_s,
                     .title = u"Delta"_s,
                     .subtitle = u"Region D"_s,
                     .isInUse = true,
                     .isDefault = true});
        Host host(rows);
        const auto badgeNames = [&](const QString& id) {
            QStringList names;
            const auto labels = host.list->rowView(id)->findChildren<QLabel*>();
            for (const QLabel* label : labels) {
                // The title and subtitle are labels as well, so the type is what picks out the
                // badges.
                if (qobject_cast<const InUseBadge*>(label) || qobject_cast<const DefaultBadge*>(label))
                    names << label->text();
            }
            return names;
        };
        QCOMPARE(badgeNames(u"a"_s), QStringList());
        QCOMPARE(badgeNames(u"b"_s), QStringList{u"In Use"_s});
        QCOMPARE(badgeNames(u"c"_s), QStringList{u"Default"_s});
        QCOMPARE(badgeNames(u"d"_s), (QStringList{u"In Use"_s, u"Default"_s}));

        // Both badges sit before the buttons, in-use first.
        QLayout* layout = host.list->rowView(u"d"_s)->layout();
        const int inUse = layout->indexOf(host.list->rowView(u"d"_s)->findChild<InUseBadge*>());
        const int isDefault = layout->indexOf(host.list->rowView(u"d"_s)->findChild<DefaultBadge*>());
        const int useButton = layout->indexOf(host.rowButton(u"d"_s, u"recentsRowUseButton"_s));
        // indexOf() gives -1 for a widget that isn't in the layout. Checking inUse alone is
        // enough, since the chain puts the other two above it.
        QVERIFY(inUse >= 0 && inUse < isDefault && isDefault < useButton);

        QWidget* row = host.list->rowView(u"c"_s);
        QCOMPARE(row->findChild<QLabel*>(u"recentsRowTitle"_s)->text(), u"Charlie"_s);
        QCOMPARE(row->findChild<QLabel*>(u"recentsRowSubtitle"_s)->text(), u"Region C"_s);
    }

    void addButton()
    {
        Host host(threeRows(), {.add = true});
        QToolButton* add = host.toolButton(u"recentsAddButton"_s);
        QVERIFY(add);
        QCOMPARE(add->text(), u"Add"_s);
        QCOMPARE(host.action(u"recentsAddAction"_s)->toolTip(), u"Add a place to the recents"_s);
        add->click();
        QCOMPARE(host.added, 1);

        // The toolbar's order: add, remove, clear.
        const QList<QAction*> actions = host.list->toolBar()->actions();
        // Separators in a toolbar are actions too, so a count of 3 rules those out as well.
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0], host.action(u"recentsAddAction"_s));
        QCOMPARE(actions[1], host.action(u"recentsRemoveAction"_s));
        QCOMPARE(actions[2], host.action(u"recentsClearAction"_s));
    }
};

QTEST_MAIN(TestRecentsList)
#include "tst_recentslist.moc"
