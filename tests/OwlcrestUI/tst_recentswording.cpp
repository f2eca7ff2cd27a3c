#include "OwlcrestLib/OwlcrestUI/Badges.h"
#include "OwlcrestLib/OwlcrestUI/RecentsRecords.h"
#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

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
        QVERIFY(inUse.font().pixelSize() < QApplication::font().pixelSize() ||
                inUse.font().pointSizeF() < QApplication::font().pointSizeF());
        QCOMPARE(DefaultBadge().text(), QStringLiteral("Default"));
    }

    void everyKeyInBothLanguages_data()
    {
        QTest::addColumn<QString>("key");
        const char* const keys[] = {
            "recents.title",        "recents.empty.title",  "recents.empty.hint",
            "recents.add.title",    "recents.add.help",     "recents.remove.title",
            "recents.remove.help",  "recents.clear.title",  "recents.clear.help",
            "recents.clear.dialog", "recents.clear.cancel", "recents.row.edit.help",
            "recents.menu.edit",    "recents.row.use.help", "recents.row.openNew.help",
            "recents.menu.use",     "recents.menu.openNew", "recents.manage",
            "recents.none",         "default.makeRow",      "default.inUse",
            "default.badge",        "menu.location",
        };
        for (const char* key : keys)
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    void everyKeyInBothLanguages()
    {
        QFETCH(QString, key);
        const QString english = uiString(key, QLocale(QLocale::English));
        const QString spanish = uiString(key, QLocale(QLocale::Spanish));
        QVERIFY2(english != key && !english.isEmpty(), qPrintable(english));
        QVERIFY2(spanish != key && !spanish.isEmpty(), qPrintable(spanish));
    }
};

QTEST_MAIN(TestRecentsWording)
#include "tst_recentswording.moc"
