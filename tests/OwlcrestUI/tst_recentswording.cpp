#include "OwlcrestLib/OwlcrestUI/Badges.h"
#include "OwlcrestLib/OwlcrestUI/RecentsRecords.h"

#include <QtTest>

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
        QTest::newRow("use, English")
            << RecentsPrimaryAction::use << QStringLiteral("en_GB") << QStringLiteral("Use this place")
            << QStringLiteral("Use") << QStringLiteral("checkmark.circle");
        QTest::newRow("open in new window, English")
            << RecentsPrimaryAction::openInNewWindow << QStringLiteral("en_US")
            << QStringLiteral("Open this place in a new window") << QStringLiteral("Open in New Window")
            << QStringLiteral("macwindow.badge.plus");
        QTest::newRow("use, Spanish")
            << RecentsPrimaryAction::use << QStringLiteral("es_MX") << QStringLiteral("Usar este lugar")
            << QStringLiteral("Usar") << QStringLiteral("checkmark.circle");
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
        QCOMPARE(InUseBadge(spanish).text(), QStringLiteral("En uso"));
        QCOMPARE(DefaultBadge(spanish).text(), QStringLiteral("Predeterminado"));
        InUseBadge inUse;
        QCOMPARE(inUse.text(), QStringLiteral("In Use"));
        QVERIFY(QFontInfo(inUse.font()).pixelSize() < QFontInfo(QApplication::font()).pixelSize());
        QCOMPARE(DefaultBadge().text(), QStringLiteral("Default"));
    }
};

QTEST_MAIN(TestRecentsWording)
#include "tst_recentswording.moc"
