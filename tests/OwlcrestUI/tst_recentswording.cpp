/*
 * Checks the wording of the recents list and the look of its two badges. A data table pairs an
 * action and a language with the three strings RecentsWording must give, and the badges are read
 * directly, once with a Spanish locale and once with none.
 */
#include "OwlcrestLib/OwlcrestUI/recents/Badges.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace OwlcrestUI;

class TestRecentsWording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wording_data()
    {
        QTest::addColumn<RecentsPrimaryAction>("action");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("rowHelp");
        QTest::addColumn<QString>("menuTitle");
        QTest::addColumn<QString>("symbolName");
        QTest::newRow("use, English") << RecentsPrimaryAction::use << u"en_GB"_s << u"Use this place"_s
                                      << u"Use"_s << u"checkmark.circle"_s;
        QTest::newRow("open in new window, English")
            << RecentsPrimaryAction::openInNewWindow << u"en_US"_s << u"Open this place in a new window"_s
            << u"Open in New Window"_s << u"macwindow.badge.plus"_s;
        // es_MX must find the plain Spanish texts, just as en_GB and en_US share the English ones.
        // The symbol name does not depend on the language: it equals that of the English row for
        // this action.
        QTest::newRow("use, Spanish") << RecentsPrimaryAction::use << u"es_MX"_s << u"Usar este lugar"_s
                                      << u"Usar"_s << u"checkmark.circle"_s;
    }

    void wording()
    {
        QFETCH(RecentsPrimaryAction, action);
        QFETCH(QString, language);
        QFETCH(QString, rowHelp);
        QFETCH(QString, menuTitle);
        QFETCH(QString, symbolName);
        const RecentsWording wording{action, QLocale(language)};
        QCOMPARE(wording.rowHelp(), rowHelp);
        QCOMPARE(wording.menuTitle(), menuTitle);
        QCOMPARE(wording.symbolName(), symbolName);
    }

    void badges()
    {
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        QCOMPARE(InUseBadge(spanish).text(), u"En uso"_s);
        QCOMPARE(DefaultBadge(spanish).text(), u"Predeterminado"_s);
        InUseBadge inUse;
        QCOMPARE(inUse.text(), u"In Use"_s);
        // QFontInfo reports the font really in use, so both sizes come in pixels even where a font
        // was set in points and QFont::pixelSize() would give -1.
        QVERIFY(QFontInfo(inUse.font()).pixelSize() < QFontInfo(QApplication::font()).pixelSize());
        QCOMPARE(DefaultBadge().text(), u"Default"_s);
    }
};

QTEST_MAIN(TestRecentsWording)
#include "tst_recentswording.moc"
