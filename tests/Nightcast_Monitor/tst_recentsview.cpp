/*
 * Drives the Recents window against the shared settings store and checks both sides, what the rows
 * show and what the store holds afterwards. Tests write the store through the small helpers, build
 * a RecentsFixture, then act through a row's context menu or the window's own action and buttons.
 * Requests to open a window are recorded by a callback, while the site for the new window travels
 * separately through pendingSiteKeys(). The store and that queue outlast a single test, so init()
 * empties both.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/application/RecentsView.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsList.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace OwlcrestUI;
using namespace Qt::StringLiterals;

namespace {

// Writes through SharedSetting, and an open view has its new rows by the time this returns:
// rowsFollowTheStore() compares them without waiting.
void storeRecents(const QStringList& keys)
{
    SharedSetting(SharedSettingsTable::recentSites).setValue(Recents::json(keys));
}

// Reads the store and not the view, so keys that get no row are included.
QStringList storedRecents()
{
    return Recents::keys(sharedRecentsJSON(*AppGroup::defaults()));
}

// Goes through the shared reader, so a cleared store gives the fallback site, Minneapolis.
QString storedDefault()
{
    return sharedSiteKey(*AppGroup::defaults());
}

struct RecentsFixture
{
    QList<WindowId> opened;
    // Declared after opened, because members are destroyed in reverse order: the list the callback
    // appends to outlives the view.
    RecentsView view{[this](WindowId id) { opened.append(id); }};

    RecentsFixture() { view.show(); }

    // Chooses the row's context-menu item of that name, the way a user does.
    bool choose(const QString& id, const QString& item)
    {
        // The menu is owned here and is deleted on return, so an action must do its work inside
        // trigger(). No menu or no such item gives false, which lets a test assert that an item is
        // not offered.
        const std::unique_ptr<QMenu> menu(view.list()->contextMenuFor(id, &view));
        if (!menu)
            return false;
        auto* action = menu->findChild<QAction*>(item);
        if (!action)
            return false;
        action->trigger();
        return true;
    }
};

QStringList ids(const QList<RecentsRow>& rows)
{
    QStringList result;
    for (const RecentsRow& row : rows)
        result.append(row.id);
    return result;
}

} // namespace

class TestRecentsView : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void rowsComeFromTheSharedListAndTheCatalog();
    void rowsFollowTheStore();
    void openingARecentHandsItToANewWindow();
    void makeDefaultMovesTheBadge();
    void removingTheDefaultsRowKeepsTheDefault();
    void clearAllEmptiesTheListAfterConfirming();
};

void TestRecentsView::init()
{
    AppGroup::defaults()->clear();
    pendingSiteKeys().clear();
}

void TestRecentsView::rowsComeFromTheSharedListAndTheCatalog()
{
    // Four keys go in and three rows come out, in stored order. Minneapolis is the fourth key but
    // the third row, hence rows.at(2) below.
    storeRecents({u"Duluth"_s, u"NoSuchSite"_s, u"Calgary"_s, u"Minneapolis"_s});
    RecentsFixture f;
    const QList<RecentsRow> rows = f.view.list()->rows();
    // The unknown key gives no row, but stays in the store.
    QCOMPARE(ids(rows), QStringList({u"Duluth"_s, u"Calgary"_s, u"Minneapolis"_s}));
    QCOMPARE(storedRecents().size(), 4);
    QCOMPARE(
        rows.at(0),
        (RecentsRow{.id = u"Duluth"_s, .title = u"Duluth"_s, .subtitle = u"Minnesota, United States"_s}));
    QCOMPARE(rows.at(1),
             (RecentsRow{.id = u"Calgary"_s, .title = u"Calgary"_s, .subtitle = u"Alberta, Canada"_s}));
    // Minneapolis is the default site of a fresh store.
    QCOMPARE(rows.at(2).isDefault, true);
    QCOMPARE(f.view.windowTitle(), u"Recents"_s);
    QCOMPARE(RecentsView::clearMessage(),
             u"This empties the Recents list. The sites shown in open windows are not changed."_s);
}

void TestRecentsView::rowsFollowTheStore()
{
    RecentsFixture f;
    QVERIFY(f.view.list()->rows().isEmpty());
    // A chart window changing site adds it on top, while the window is open.
    storeRecents({u"Calgary"_s});
    // A write replaces the whole list, so the older key is given again under the new one.
    storeRecents({u"Duluth"_s, u"Calgary"_s});
    QCOMPARE(ids(f.view.list()->rows()), QStringList({u"Duluth"_s, u"Calgary"_s}));
    // Only the default site is written here, yet the badge moves: the rows depend on both
    // settings.
    SharedSetting(SharedSettingsTable::siteKey).setValue(u"Calgary"_s);
    QCOMPARE(f.view.list()->rows().at(1).isDefault, true);
    QCOMPARE(f.view.list()->rows().at(0).isDefault, false);
}

void TestRecentsView::openingARecentHandsItToANewWindow()
{
    storeRecents({u"Duluth"_s, u"Calgary"_s});
    RecentsFixture f;
    QVERIFY(f.choose(u"Calgary"_s, u"recentsMenuUseAction"_s));
    // The same site twice gives two windows and two queued keys. Merging duplicates would leave
    // the second window without a site to take.
    QVERIFY(f.choose(u"Calgary"_s, u"recentsMenuUseAction"_s));
    QCOMPARE(f.opened, (QList<WindowId>{WindowId::chart, WindowId::chart}));
    QCOMPARE(pendingSiteKeys(), QStringList({u"Calgary"_s, u"Calgary"_s}));
    // Nothing else changes: the list, the default and the window stay as they were.
    QCOMPARE(storedRecents(), QStringList({u"Duluth"_s, u"Calgary"_s}));
    QVERIFY(f.view.isVisible());

    // A row whose site left the list meanwhile opens nothing.
    storeRecents({u"Duluth"_s});
    // Called directly, since the row has left the list. Both counts stay at the 2 from the
    // openings above.
    f.view.openInNewWindow(u"Calgary"_s);
    QCOMPARE(f.opened.size(), 2);
    QCOMPARE(pendingSiteKeys().size(), 2);
}

void TestRecentsView::makeDefaultMovesTheBadge()
{
    storeRecents({u"Duluth"_s, u"Minneapolis"_s});
    RecentsFixture f;
    // Minneapolis holds the badge as the fallback of a cleared store, with no default stored.
    // Storing Duluth has to take it away.
    QVERIFY(f.choose(u"Duluth"_s, u"recentsMenuMakeDefaultAction"_s));
    QCOMPARE(storedDefault(), u"Duluth"_s);
    QCOMPARE(f.view.list()->rows().at(0).isDefault, true);
    QCOMPARE(f.view.list()->rows().at(1).isDefault, false);
    // The default's own row offers no make-default item.
    QVERIFY(!f.choose(u"Duluth"_s, u"recentsMenuMakeDefaultAction"_s));
}

void TestRecentsView::removingTheDefaultsRowKeepsTheDefault()
{
    storeRecents({u"Duluth"_s, u"NoSuchSite"_s, u"Minneapolis"_s});
    RecentsFixture f;
    // Removal must edit the stored keys, not write the visible rows back: NoSuchSite has no row
    // and would be lost that way.
    QVERIFY(f.choose(u"Minneapolis"_s, u"recentsMenuRemoveAction"_s));
    QCOMPARE(storedRecents(), QStringList({u"Duluth"_s, u"NoSuchSite"_s}));
    QCOMPARE(storedDefault(), u"Minneapolis"_s);
    QCOMPARE(ids(f.view.list()->rows()), QStringList{u"Duluth"_s});
}

void TestRecentsView::clearAllEmptiesTheListAfterConfirming()
{
    storeRecents({u"Duluth"_s, u"Calgary"_s});
    RecentsFixture f;
    auto* clear = f.view.findChild<QAction*>(u"recentsClearAction"_s);
    QVERIFY(clear);

    clear->trigger();
    // Polled, so the test holds whether the confirmation appears at once or through the event
    // loop.
    QTRY_VERIFY(f.view.list()->isConfirmingClear());
    auto* cancel = f.view.findChild<QPushButton*>(u"recentsClearCancelButton"_s);
    QVERIFY(cancel);
    cancel->click();
    QTRY_VERIFY(!f.view.list()->isConfirmingClear());
    QCOMPARE(storedRecents().size(), 2);

    // The second round confirms. Cancelling has to leave the action usable, or this trigger would
    // bring nothing up.
    clear->trigger();
    QTRY_VERIFY(f.view.list()->isConfirmingClear());
    auto* confirm = f.view.findChild<QPushButton*>(u"recentsClearConfirmButton"_s);
    QVERIFY(confirm);
    confirm->click();
    QTRY_VERIFY(!f.view.list()->isConfirmingClear());
    QCOMPARE(sharedRecentsJSON(*AppGroup::defaults()), u"[]"_s);
    QVERIFY(f.view.list()->rows().isEmpty());
    // With no rows left there is nothing to clear, so the action is disabled. The default site is
    // a separate setting and must come through untouched.
    QVERIFY(!clear->isEnabled());
    QCOMPARE(storedDefault(), u"Minneapolis"_s);
}

// QTEST_MAIN creates the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRecentsView)
#include "tst_recentsview.moc"
