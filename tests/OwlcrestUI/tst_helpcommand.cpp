/*
 * Checks the Help menu that OwlcrestHelpCommand fills in: which items and separators show for each
 * set of switches, their titles by locale, and what triggering them does. Each case builds a
 * command, lets it populate an empty QMenu, and then looks items up by object name, because titles
 * change with the language. The environment is an input as well: FLATPAK_ID tells the command that
 * a package manager does the updating, and it is read both when the menu is filled and when it is
 * about to show. Triggered items reach a recorded browser, a callback that takes a window id, or
 * the update check.
 */
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/help/HelpCommand.h"
#include "OwlcrestLib/OwlcrestUI/updates/UpdateCheckAlert.h"
#include "ShellTestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;
using namespace NightcastTest;

namespace {

// The visible items top to bottom: object names, separators as "|".
QStringList visibleItems(QMenu& menu)
{
    // Keeps the menu's own order and leaves hidden actions out. A separator that is still visible
    // after the item below it was hidden would therefore appear as a stray "|".
    QStringList items;
    for (QAction* action : menu.actions()) {
        if (action->isVisible())
            items.append(action->isSeparator() ? u"|"_s : action->objectName());
    }
    return items;
}

// Finds hidden items too, which the visibility checks rely on. It returns null for an unknown
// name, and the cases dereference the result unchecked, so the name must be one that populate
// adds.
QAction* item(QMenu& menu, const QString& name)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

class TestHelpCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row as well, so neither the surrounding environment nor the packaged
    // row can hide the update item in a row that expects it.
    void init() { qunsetenv("FLATPAK_ID"); }

    // Each row names the switches and the full list expected, separators included, so a leading,
    // trailing or doubled separator fails as surely as a missing item.
    void itemsPerSwitch_data()
    {
        QTest::addColumn<bool>("updates");
        QTest::addColumn<bool>("toolbarHelp");
        QTest::addColumn<bool>("privacy");
        // Not a switch of the command: the test turns it into the FLATPAK_ID variable.
        QTest::addColumn<bool>("packaged");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("everything") << true << true << true << false
                                    << QStringList{u"toolbarHelpAction"_s, u"|"_s,
                                                   u"homepageAction"_s,    u"groupAction"_s,
                                                   u"privacyAction"_s,     u"|"_s,
                                                   u"updateCheckAction"_s};
        // The separator after the toolbar help goes with it, so the menu does not open with a
        // line.
        QTest::newRow("no toolbar help starts with the homepage")
            << true << false << true << false
            << QStringList{u"homepageAction"_s, u"groupAction"_s, u"privacyAction"_s, u"|"_s,
                           u"updateCheckAction"_s};
        QTest::newRow("no privacy") << true << true << false << false
                                    << QStringList{u"toolbarHelpAction"_s, u"|"_s, u"homepageAction"_s,
                                                   u"groupAction"_s,       u"|"_s, u"updateCheckAction"_s};
        QTest::newRow("no update checks") << false << true << true << false
                                          << QStringList{u"toolbarHelpAction"_s, u"|"_s, u"homepageAction"_s,
                                                         u"groupAction"_s, u"privacyAction"_s};
        // The update switch is on here, yet the list equals that of "no update checks": the
        // package manager overrules the switch.
        QTest::newRow("kept up to date by a package manager")
            << true << true << true << true
            << QStringList{u"toolbarHelpAction"_s, u"|"_s, u"homepageAction"_s, u"groupAction"_s,
                           u"privacyAction"_s};
        // The homepage and group links have no switch, so they remain when the others are off.
        QTest::newRow("links only") << false << false << false << false
                                    << QStringList{u"homepageAction"_s, u"groupAction"_s};
    }
    void itemsPerSwitch()
    {
        QFETCH(bool, updates);
        QFETCH(bool, toolbarHelp);
        QFETCH(bool, privacy);
        QFETCH(bool, packaged);
        QFETCH(QStringList, items);
        // Set before populate, which has to take it into account without the menu being opened.
        if (packaged)
            qputenv("FLATPAK_ID", "org.example.Nightcast");
        QMenu menu;
        // The command is a temporary that is gone after this statement, so the items it leaves in
        // the menu must carry whatever they need to work later.
        OwlcrestHelpCommand{u"Nightcast Monitor"_s,
                            OwlcrestSite::App::nightcastMonitor,
                            QLocale(u"en"_s),
                            updates,
                            toolbarHelp,
                            privacy,
                            {}}
            .populate(&menu);
        QCOMPARE(visibleItems(menu), items);
    }

    // The package-manager check is made again each time the menu opens.
    void updateItemFollowsTheChannelWhenTheMenuOpens()
    {
        QMenu menu;
        OwlcrestHelpCommand{
            u"Nightcast Monitor"_s, OwlcrestSite::App::nightcastMonitor, std::nullopt, true, true, true, {}}
            .populate(&menu);
        QVERIFY(item(menu, u"updateCheckAction"_s)->isVisible());
        qputenv("FLATPAK_ID", "org.example.Nightcast");
        // Emitted by hand in place of opening the menu, which would need a popup on screen. The
        // variable changed after populate, so only a handler of this signal can hide the item.
        emit menu.aboutToShow();
        QVERIFY(!item(menu, u"updateCheckAction"_s)->isVisible());
        // The separator above the update item has to vanish with it.
        QVERIFY(!visibleItems(menu).endsWith(u"|"_s));
    }

    // The locale given to the command decides the titles, whatever the language of the desktop.
    void titlesInTheCommandsLocale()
    {
        QMenu english;
        OwlcrestHelpCommand{u"Nightcast Monitor"_s,
                            OwlcrestSite::App::nightcastMonitor,
                            QLocale(u"en"_s),
                            true,
                            true,
                            true,
                            {}}
            .populate(&english);
        // The raw text may contain a mnemonic marker, so it is stripped before comparing.
        QCOMPARE(Mnemonics::stripped(item(english, u"toolbarHelpAction"_s)->text()),
                 u"Nightcast Monitor Toolbar Help"_s);
        // The menu shows the first key, F1, as Linux applications do; Ctrl+? reaches the help as well.
        QCOMPARE(item(english, u"toolbarHelpAction"_s)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Question)}));
        QCOMPARE(Mnemonics::stripped(item(english, u"homepageAction"_s)->text()),
                 u"Nightcast Monitor Website"_s);
        QCOMPARE(Mnemonics::stripped(item(english, u"updateCheckAction"_s)->text()), u"Check for Updates…"_s);

        QMenu spanish;
        OwlcrestHelpCommand{u"Nightcast Monitor"_s,
                            OwlcrestSite::App::nightcastMonitor,
                            QLocale(u"es"_s),
                            true,
                            true,
                            true,
                            {}}
            .populate(&spanish);
        QCOMPARE(Mnemonics::stripped(item(spanish, u"homepageAction"_s)->text()),
                 u"Sitio web de Nightcast Monitor"_s);
        QCOMPARE(Mnemonics::stripped(item(spanish, u"privacyAction"_s)->text()), u"Resumen de privacidad"_s);
    }

    // Both kinds of target are recorded instead of opened, and both lists are compared in the
    // order of the triggers.
    void itemsOpenWindowsAndPages()
    {
        // Has to exist before the links are triggered, so that they are recorded here.
        UrlRecorder browser;
        QStringList opened;
        QMenu menu;
        // The callback captures opened by reference, so the list must outlive the menu's use of
        // it.
        OwlcrestHelpCommand{u"Penumbrix"_s,
                            OwlcrestSite::App::penumbrix,
                            std::nullopt,
                            true,
                            true,
                            true,
                            [&](const QString& id) { opened.append(id); }}
            .populate(&menu);
        item(menu, u"toolbarHelpAction"_s)->trigger();
        item(menu, u"privacyAction"_s)->trigger();
        // Both items hand the callback the id of a window and leave the opening to it.
        QCOMPARE(opened, (QStringList{u"owlcrest-toolbar-help"_s, u"privacy-policy"_s}));
        item(menu, u"homepageAction"_s)->trigger();
        item(menu, u"groupAction"_s)->trigger();
        QCOMPARE(browser.opened,
                 (QList<QUrl>{OwlcrestSite::homepage(OwlcrestSite::App::penumbrix), OwlcrestSite::group()}));
    }

    // Nothing listens where the site is said to be, so the check ends in a failure alert whether or not
    // this build can read its own version.
    void updateItemRunsTheCheck()
    {
        QMenu menu;
        OwlcrestHelpCommand{u"Nightcast Monitor"_s,
                            OwlcrestSite::App::nightcastMonitor,
                            QLocale(u"en"_s),
                            true,
                            true,
                            true,
                            {}}
            .populate(&menu);
        // Must be set before the trigger, so that the check goes to a host where nothing answers
        // and the result does not depend on a network.
        qputenv("OWLCREST_PRODUCT_HOST", "127.0.0.1:9");
        // Set up before the trigger, because the alert is modal and would wait for a button press
        // that nobody makes.
        ModalAnswerer answerer(u"updateCheckPrimaryButton"_s);
        item(menu, u"updateCheckAction"_s)->trigger();
        // The check runs through the event loop, and the long limit leaves room for a connection
        // that is slow to fail.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered, 1, 15000);
        // The check is still marked as running for a moment after the answer. Waiting for its end
        // keeps it from reaching beyond this case.
        QTRY_VERIFY(!isCheckingForUpdates());
        QCOMPARE(answerer.text, u"Could not check for updates"_s);
        // Other checks in this process would otherwise go to the same dead host.
        qunsetenv("OWLCREST_PRODUCT_HOST");
    }
};

QTEST_MAIN(TestHelpCommand)
#include "tst_helpcommand.moc"
