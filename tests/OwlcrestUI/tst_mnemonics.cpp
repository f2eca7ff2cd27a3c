/*
 * Checks how the letters in menu titles are chosen, read and taken out again, where an ampersand
 * marks the letter after it. The first two tests are data-driven: each row holds an input title
 * with its expected results, and the slot of the same name runs it through the string functions.
 * The last test runs the pass over a whole QMenu that mixes plain, marked and lent actions with a
 * submenu.
 */
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;

// The letters menus offer for Alt and for moving through an open menu.
class TestMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void assignPicksAFreeLetter_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("takenAfter");

        QTest::newRow("first letter") << u"Reload Chart"_s << QString() << u"&Reload Chart"_s << u"r"_s;
        QTest::newRow("next word's start before inner letters")
            << u"Reload Chart"_s << u"r"_s << u"Reload &Chart"_s << u"cr"_s;
        // With r and c taken, both word starts are gone, so the inner letters are tried from the
        // left and e is the first free one.
        QTest::newRow("inner letter when every start is taken")
            << u"Reload Chart"_s << u"rc"_s << u"R&eload Chart"_s << u"cer"_s;
        QTest::newRow("taken letters match in any case")
            << u"Recents"_s << u"r"_s << u"R&ecents"_s << u"er"_s;
        QTest::newRow("an existing mark stays and is counted")
            << u"Zoom &In"_s << QString() << u"Zoom &In"_s << u"i"_s;
        QTest::newRow("an existing mark stays even when taken")
            << u"Zoom &In"_s << u"i"_s << u"Zoom &In"_s << u"i"_s;
        // The pair shows as one plain ampersand and marks nothing. With t taken, the next word
        // start is J, so j joins the taken letters.
        QTest::newRow("a doubled ampersand is no mark")
            << u"Tom && Jerry"_s << u"t"_s << u"Tom && &Jerry"_s << u"jt"_s;
        QTest::newRow("nothing free leaves it unmarked") << u"Ab"_s << u"ab"_s << u"Ab"_s << u"ab"_s;
        QTest::newRow("accented letter") << u"Ubicación"_s << u"u"_s << u"U&bicación"_s << u"bu"_s;
    }

    void assignPicksAFreeLetter()
    {
        QFETCH(QString, title);
        QFETCH(QString, taken);
        QFETCH(QString, marked);
        QFETCH(QString, takenAfter);

        // The set is both input and output: the letter in use for this title is added to it, which
        // is how one title's choice blocks the next. Sets compare without order, so the rows may
        // list their letters in any order.
        QSet<QChar> letters(taken.begin(), taken.end());
        QCOMPARE(Mnemonics::assign(title, letters), marked);
        QCOMPARE(letters, QSet<QChar>(takenAfter.begin(), takenAfter.end()));
        // Marking must not alter the text a user reads, so both forms strip to the same string.
        QCOMPARE(Mnemonics::stripped(marked), Mnemonics::stripped(title));
    }

    void strippedAndEscapedRoundTrip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QChar>("letter");

        QTest::newRow("unmarked") << u"Quit"_s << u"Quit"_s << QChar();
        QTest::newRow("marked") << u"Copy Chart with &Key"_s << u"Copy Chart with Key"_s << QChar(u'k');
        QTest::newRow("escaped ampersand") << u"A && B"_s << u"A & B"_s << QChar();
        QTest::newRow("escaped then marked") << u"A && &B"_s << u"A & B"_s << QChar(u'b');
        // No letter follows the ampersand, so it is dropped from the plain text and the null QChar
        // reports that there is no mark.
        QTest::newRow("trailing ampersand") << u"Odd&"_s << u"Odd"_s << QChar();
    }

    void strippedAndEscapedRoundTrip()
    {
        QFETCH(QString, title);
        QFETCH(QString, plain);
        QFETCH(QChar, letter);

        QCOMPARE(Mnemonics::stripped(title), plain);
        QCOMPARE(Mnemonics::of(title), letter);
        QCOMPARE(Mnemonics::stripped(Mnemonics::escaped(plain)), plain);
        // Escaped text must carry no mark, even when the plain text holds an ampersand of its own,
        // as "A & B" does.
        QCOMPARE(Mnemonics::of(Mnemonics::escaped(plain)), QChar());
    }

    void assignAllWorksAroundMarksAndLeavesLentActionsAlone()
    {
        QMenu menu;
        // The test owns this action and merely lends it to the menu, so its text must stay as it
        // is. Being declared after the menu, it is destroyed first and takes itself off the menu.
        QAction lent(u"Make Default"_s);
        QAction* reload = menu.addAction(u"Reload"_s);
        QAction* marked = menu.addAction(u"Go &Right"_s);
        menu.addSeparator();
        menu.addAction(&lent);
        QMenu* submenu = menu.addMenu(u"More"_s);

        Mnemonics::assignAll(&menu);
        // "R" belongs to the item that marked it, wherever that stands.
        QCOMPARE(reload->text(), u"R&eload"_s);
        QCOMPARE(marked->text(), u"Go &Right"_s);
        QCOMPARE(lent.text(), u"Make Default"_s);
        QCOMPARE(submenu->title(), u"&More"_s);

        // A second pass changes nothing.
        Mnemonics::assignAll(&menu);
        QCOMPARE(reload->text(), u"R&eload"_s);
        QCOMPARE(submenu->title(), u"&More"_s);
    }
};

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
