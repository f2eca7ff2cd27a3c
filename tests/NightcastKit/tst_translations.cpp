#include "NightcastKit/chart/ChartAge.h"
#include "NightcastKit/Translations.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastKit;

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void shipsEnglishFirst()
    {
        const QStringList languages = Translations::shipped();
        QCOMPARE(languages.value(0), u"en"_s);
        QVERIFY(languages.contains(u"es"_s));
    }

    void preferredLocalizations_data()
    {
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("shipped");
        QTest::addColumn<QStringList>("expected");

        const QStringList both{u"en"_s, u"es"_s};
        const QStringList englishOnly{u"en"_s};
        QTest::newRow("Spanish desktop, Spanish shipped")
            << QStringList{u"es-ES"_s, u"en"_s} << both << QStringList{u"es"_s, u"en"_s};
        QTest::newRow("Spanish desktop, English-only application")
            << QStringList{u"es"_s} << englishOnly << QStringList{u"en"_s};
        QTest::newRow("regions of one language count once")
            << QStringList{u"es-MX"_s, u"es-AR"_s, u"en-GB"_s} << both << QStringList{u"es"_s, u"en"_s};
        QTest::newRow("an unshipped language is passed over")
            << QStringList{u"fr-FR"_s, u"es"_s} << both << QStringList{u"es"_s};
        QTest::newRow("upper case, underscore and codeset")
            << QStringList{u"ES_es.UTF-8"_s} << both << QStringList{u"es"_s};
        QTest::newRow("nothing matches") << QStringList{u"de"_s, u"fr"_s} << both << QStringList{u"en"_s};
        QTest::newRow("the C locale") << QStringList{u"C"_s} << both << QStringList{u"en"_s};
        QTest::newRow("empty list") << QStringList{} << both << QStringList{u"en"_s};
    }

    void preferredLocalizations()
    {
        QFETCH(QStringList, user);
        QFETCH(QStringList, shipped);
        QFETCH(QStringList, expected);
        QCOMPARE(Translations::preferredLocalizations(user, shipped), expected);
    }

    void formatLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QString>("expected");

        QTest::newRow("the user's region") << u"es"_s << QStringList{u"es-MX"_s, u"en"_s} << u"es_MX"_s;
        QTest::newRow("first entry in the language")
            << u"es"_s << QStringList{u"fr"_s, u"es-AR"_s} << u"es_AR"_s;
        QTest::newRow("the language's own") << u"en"_s << QStringList{u"de-DE"_s} << u"en_US"_s;
    }

    void formatLocale()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, user);
        QFETCH(QString, expected);
        QCOMPARE(Translations::formatLocale(language, user).name(), expected);
    }

    // The product's texts, Qt's own buttons and the formats switch together, and back again.
    void installSwitchesEverythingTogether()
    {
        const QStringList both{u"en"_s, u"es"_s};
        QCOMPARE(Translations::install({u"es-ES"_s}, both), (QStringList{u"es"_s}));
        QCOMPARE(QCoreApplication::translate("NightcastKit::Legend", "Cloud Cover"), u"Nubosidad"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancelar"_s);
        QCOMPARE(QLocale().toString(7.9, 'f', 1), u"7,9"_s);
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(ChartAge::ago(now.addSecs(-60), now), u"hace 1 minuto"_s);
        QCOMPARE(ChartAge::ago(now.addSecs(-3 * 3600), now), u"hace 3 horas"_s);

        QCOMPARE(Translations::install({u"es-ES"_s}, {u"en"_s}), QStringList{u"en"_s});
        QCOMPARE(QCoreApplication::translate("NightcastKit::Legend", "Cloud Cover"), u"Cloud Cover"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
        QCOMPARE(QLocale().toString(7.9, 'f', 1), u"7.9"_s);
        QCOMPARE(ChartAge::ago(now.addSecs(-3 * 3600), now), u"3 hours ago"_s);
    }

    // A language that is declared but whose translation is missing gives English throughout.
    void missingTranslationFallsBackToEnglish()
    {
        QTest::ignoreMessage(QtWarningMsg, "The fr translation is missing; showing English.");
        QCOMPARE(Translations::install({u"fr-FR"_s}, {u"en"_s, u"fr"_s}), QStringList{u"en"_s});
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
        QCOMPARE(QLocale().name(), u"en_US"_s);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
