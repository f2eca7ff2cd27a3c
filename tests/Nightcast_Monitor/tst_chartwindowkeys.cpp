/*
 * Exercises a chart window from the keyboard and checks that its menu letters and shortcuts do not
 * collide. Two tests work on static facts: allMenus() gathers the menus with their actions,
 * describe() names each action, and hash tables keyed by letter or key sequence expose a second
 * owner. The other tests send real key events and watch the result, be it a visible menu, a
 * recorded window, a chart request or the clipboard. Those need an active window, so they start
 * from openInFront() and verify its result before using it.
 */
#include "Nightcast_Monitor/chart/ChartCanvas.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/Command.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/Nightcast_Monitor/MenuKeyRows.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace {

// Every menu a chart window shows, submenus and the recents rows included, each with the actions it
// lists; the canvas's context menu is listed by the canvas itself.
QList<QPair<QString, QList<QAction*>>> allMenus(const ChartWindow& window)
{
    QList<QPair<QString, QList<QAction*>>> result;
    QList<QMenu*> pending;
    // Every top-level action must carry a menu, because the loop below dereferences whatever is
    // queued here.
    for (QAction* top : window.menuBar()->actions())
        pending.append(top->menu());
    // This menu is queued by hand because it hangs on the recents control, not on the menu bar, so
    // the walk from the menu bar would not reach it.
    pending.append(window.findChild<OwlcrestUI::RecentsMenu*>()->menu());
    while (!pending.isEmpty()) {
        QMenu* menu = pending.takeFirst();
        // The recents rows must be filled before the actions are read. The submenu that holds them
        // is queued further down in this same pass, so it is listed with its rows in place.
        if (auto* location = qobject_cast<OwlcrestUI::LocationCommands*>(menu))
            location->reloadRecents();
        result.append({menu->objectName() + u" "_s + menu->title(), menu->actions()});
        for (QAction* action : menu->actions())
            if (action->menu())
                pending.append(action->menu());
    }
    const auto* canvas = window.findChild<ChartCanvas*>();
    result.append({u"chart canvas"_s, canvas->actions()});
    return result;
}

// Gives for example "reloadAction (Reload Chart)", with the mnemonic marker removed from the text.
// The exact comparisons at the end of noTwoActionsShareAKey() depend on this format.
QString describe(const QAction* action)
{
    return action->objectName() + u" ("_s + OwlcrestUI::Mnemonics::stripped(action->text()) + u")"_s;
}

} // namespace

// The chart window by keyboard alone: mnemonics, F10, and the desktop's usual keys beside the window's own.
class TestChartWindowKeys : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private slots:
    void everyMenuAndItemHasALetterOfItsOwn();
    void noTwoActionsShareAKey();
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that test
    // once for each row added here.
    void keysOpenTheFrontWindowsMenus_data();
    void keysOpenTheFrontWindowsMenus();
    void f1OpensTheHelp();
    void f5ReloadsAsCtrlRDoes();
    void ctrlCCopiesTheChartAsCtrlShiftCDoes();
    void ctrlCCopiesASelectedErrorWhileThereIsNoChart();

private:
    std::unique_ptr<ChartWindow> openInFront();
};

// Returns null when the window does not become active before the wait times out, so callers check
// the pointer first. Activation matters because Qt delivers window shortcuts according to which
// window is active.
std::unique_ptr<ChartWindow> TestChartWindowKeys::openInFront()
{
    auto window = m_fixture.open();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

void TestChartWindowKeys::everyMenuAndItemHasALetterOfItsOwn()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());

    QList<QPair<QString, QList<QAction*>>> menus = allMenus(*window);
    // The menu bar is treated as one more menu, so the top-level titles are held to the same rule
    // as the items.
    menus.prepend({u"menu bar"_s, window->menuBar()->actions()});
    for (const auto& [menu, actions] : menus) {
        // The table starts empty for each menu: a letter has to be unique among the items listed
        // together, while two different menus may both use it.
        QHash<QChar, QString> letters;
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QChar letter = OwlcrestUI::Mnemonics::of(action->text());
            QVERIFY2(!letter.isNull(), qPrintable(menu + u": "_s + describe(action)));
            QVERIFY2(!letters.contains(letter), qPrintable(menu + u": "_s + describe(action) + u" and "_s +
                                                           letters.value(letter) + u" share "_s + letter));
            letters.insert(letter, describe(action));
        }
    }
}

void TestChartWindowKeys::noTwoActionsShareAKey()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());

    // The window's own actions, and the application's that its menus show.
    QSet<QAction*> actions;
    // A set is needed because an action can be both a child of the window and an entry in several
    // menus. Visited twice, it would appear to clash with itself over its own shortcut.
    for (QAction* action : window->findChildren<QAction*>())
        actions.insert(action);
    for (const auto& menu : allMenus(*window))
        for (QAction* action : menu.second)
            actions.insert(action);

    // The menu bar's letters are keys too: Alt+F must open File, not run an item.
    QHash<QKeySequence, QString> owners;
    // QKeySequence::mnemonic() turns a title such as "&File" into Alt+F. These go in first, so an
    // action or shortcut that claims the same combination is reported against the menu bar.
    for (const QAction* top : window->menuBar()->actions())
        owners.insert(QKeySequence::mnemonic(top->text()), u"menu bar: "_s + describe(top));
    // An empty previous owner means that the key is still free. QVERIFY2 returns only from this
    // lambda when it fails, not from the test, which is why both loops ask currentTestFailed()
    // after each call and stop there.
    const auto claim = [&owners](const QKeySequence& key, const QString& owner) {
        const QString previous = owners.value(key);
        QVERIFY2(previous.isEmpty(), qPrintable(key.toString() + u": "_s + previous + u" and "_s + owner));
        owners.insert(key, owner);
    };
    for (const QAction* action : std::as_const(actions))
        for (const QKeySequence& key : action->shortcuts()) {
            claim(key, describe(action));
            if (QTest::currentTestFailed())
                return;
        }
    // QShortcut objects are not actions, so the set above does not include them, yet they compete
    // for the same keys.
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
        for (const QKeySequence& key : shortcut->keys()) {
            claim(key, shortcut->objectName());
            if (QTest::currentTestFailed())
                return;
        }
    // The alternates are there, each on the item it belongs to.
    QCOMPARE(owners.value(QKeySequence(Qt::Key_F5)), u"reloadAction (Reload Chart)"_s);
    QCOMPARE(owners.value(QKeySequence(Qt::CTRL | Qt::Key_C)), u"copyChartAction (Copy Chart)"_s);
    QVERIFY(owners.value(QKeySequence(Qt::Key_F1)).startsWith(u"toolbarHelpAction "_s));
    QVERIFY(owners.value(QKeySequence(Qt::Key_F10)).startsWith(u"openMenuBarAction "_s));
}

void TestChartWindowKeys::keysOpenTheFrontWindowsMenus_data()
{
    NightcastTest::addMenuKeyRows();
}

void TestChartWindowKeys::keysOpenTheFrontWindowsMenus()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, menu);

    // A second window with the same menus stays open behind, so the test can tell whether the key
    // reached the active window or the other one.
    const auto behind = m_fixture.open();
    const auto front = openInFront();
    QVERIFY(front);
    // The row's menu value is an object name, not a title, and findChild() looks it up within this
    // window's menu bar.
    auto* opened = front->menuBar()->findChild<QMenu*>(menu);
    QVERIFY(opened);
    QVERIFY(!opened->isVisible());

    QTest::keyClick(front.get(), Qt::Key(key), modifiers);
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(front->menuBar()->activeAction(), opened->menuAction());
    QVERIFY(!behind->menuBar()->findChild<QMenu*>(menu)->isVisible());
    opened->hide();
}

void TestChartWindowKeys::f1OpensTheHelp()
{
    const auto window = openInFront();
    QVERIFY(window);
    QTest::keyClick(window.get(), Qt::Key_F1);
    // Comparing the whole list also proves that the key opened the help once and opened nothing
    // else.
    QCOMPARE(m_fixture.openedWindows(), QList<WindowId>{WindowId::toolbarHelp});
}

void TestChartWindowKeys::f5ReloadsAsCtrlRDoes()
{
    const auto window = openInFront();
    QVERIFY(window);
    QTRY_VERIFY(!window->model().image().isNull());
    // Counted after the first chart has arrived, so the request made on opening is already
    // included and each key press should add exactly one.
    const int before = m_fixture.chartRequests(u"Minneapolis"_s);

    QTest::keyClick(window.get(), Qt::Key_F5);
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), before + 1);
    // The first reload has to finish before the next key press, so that the second request is
    // counted from an idle model.
    QTRY_VERIFY(!window->model().isLoading());
    // The window's own key stays.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), before + 2);
}

void TestChartWindowKeys::ctrlCCopiesTheChartAsCtrlShiftCDoes()
{
    const auto window = openInFront();
    QVERIFY(window);
    QTRY_VERIFY(!window->model().image().isNull());
    const QImage chart = window->model().image();
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Plain text replaces whatever image the clipboard held. Without this, and the same step
    // further down, the comparison could pass on a chart left there by an earlier copy.
    clipboard->setText(u"before"_s);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(clipboard->image(), chart);

    clipboard->setText(u"before"_s);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(clipboard->image(), chart);
}

void TestChartWindowKeys::ctrlCCopiesASelectedErrorWhileThereIsNoChart()
{
    // The fault must be set before the window opens, because the window requests its chart on
    // opening and the test needs that first request to fail.
    m_fixture.setFaults({{u"Minneapolis"_s, QJsonObject{{u"status"_s, 503}}}});
    const auto window = openInFront();
    QVERIFY(window);
    QTRY_VERIFY(window->model().errorMessage().has_value());
    auto* message = window->findChild<QLabel*>(u"chartErrorMessage"_s);
    QVERIFY(message);
    QTRY_VERIFY(message->isVisible());
    QVERIFY(!message->text().isEmpty());

    // The text the user selected is what Ctrl+C copies then, not nothing.
    QGuiApplication::clipboard()->setText(u"before"_s);
    message->setFocus();
    message->setSelection(0, int(message->text().size()));
    // The key goes to the focused label instead of the window, as it would for a user who has just
    // selected the message.
    QTest::keyClick(message, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), message->text());
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
}

// The test class is declared in this source file, so the generated moc code has to be included
// here, after the class.
QTEST_MAIN(TestChartWindowKeys)
#include "tst_chartwindowkeys.moc"
