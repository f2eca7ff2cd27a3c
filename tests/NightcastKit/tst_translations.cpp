/*
 * Checks how the user's language list turns into installed translations, plural forms and number
 * formats. The matching functions are tested through their arguments and results alone.
 * Installing, by contrast, changes the translators and the default locale of the whole process,
 * and nothing here resets them afterwards, so each test that looks up a text installs its own
 * language first.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/chart/ChartAge.h"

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
        // Reading with value(0) gives an empty string for an empty list, so the comparison fails
        // cleanly instead of asserting.
        QCOMPARE(languages.value(0), u"en"_s);
        QVERIFY(languages.contains(u"es"_s));
        QVERIFY(languages.contains(u"de"_s));
        QVERIFY(languages.contains(u"fr"_s));
    }

    // Each language's plural rule picks its form: French counts 0 and 1 as singular, English and German
    // only 1; 21 is plural in all four.
    void pluralForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("imported");

        // Plain character pointers keep the table below readable; the rows are converted to
        // QString when they are added.
        struct Row
        {
            const char* language;
            int n;
            const char* age;
            const char* imported;
        };
        const Row rows[] = {
            {"en", 0, "0 hours ago", "0 sites imported."},
            {"en", 1, "1 hour ago", "1 site imported."},
            {"en", 2, "2 hours ago", "2 sites imported."},
            {"en", 5, "5 hours ago", "5 sites imported."},
            {"en", 21, "21 hours ago", "21 sites imported."},
            {"es", 0, "hace 0 horas", "Se importaron 0 lugares."},
            {"es", 1, "hace 1 hora", "Se importó 1 lugar."},
            {"es", 2, "hace 2 horas", "Se importaron 2 lugares."},
            {"es", 5, "hace 5 horas", "Se importaron 5 lugares."},
            {"es", 21, "hace 21 horas", "Se importaron 21 lugares."},
            {"de", 0, "vor 0 Stunden", "0 Orte importiert."},
            {"de", 1, "vor 1 Stunde", "1 Ort importiert."},
            {"de", 2, "vor 2 Stunden", "2 Orte importiert."},
            {"de", 5, "vor 5 Stunden", "5 Orte importiert."},
            {"de", 21, "vor 21 Stunden", "21 Orte importiert."},
            {"fr", 0, "il y a 0 heure", "0 site importé."},
            {"fr", 1, "il y a 1 heure", "1 site importé."},
            {"fr", 2, "il y a 2 heures", "2 sites importés."},
            {"fr", 5, "il y a 5 heures", "5 sites importés."},
            {"fr", 21, "il y a 21 heures", "21 sites importés."},
        };
        // Five numbers in four languages. 0 separates French from the others, and 21 would expose
        // a rule that looks only at the last digit and treats it like 1.
        for (const Row& row : rows) {
            // The row name joins language and number, as in "fr 0". The texts are read as UTF-8
            // because some contain accented letters.
            QTest::addRow("%s %d", row.language, row.n)
                << QString::fromLatin1(row.language) << row.n << QString::fromUtf8(row.age)
                << QString::fromUtf8(row.imported);
        }
    }

    void pluralForms()
    {
        QFETCH(QString, language);
        QFETCH(int, n);
        QFETCH(QString, age);
        QFETCH(QString, imported);
        // The return value names what was really installed. A missing translation would give
        // English here and stop the row before the texts are compared.
        QCOMPARE(Translations::install({language}), QStringList{language});
        // The ages as shown; no age of zero hours is shown, so that form is looked up directly.
        const QDateTime now(QDate(2025, 6, 1), QTime(23, 0), Qt::UTC);
        // The age is counted back from a fixed time: for 21 hours, from 23:00 to 02:00 on the same
        // day.
        if (n > 0)
            QCOMPARE(ChartAge::ago(now.addSecs(-n * 3600), now), age);
        // Without a matching entry, translate returns the source text with only the number filled
        // in, such as "1 hour(s) ago". The English rows therefore need a loaded translation as
        // well.
        QCOMPARE(QCoreApplication::translate("NightcastKit::ChartAge", "%n hour(s) ago", nullptr, n), age);
        // The context and the source text are the lookup key, so both must match the strings used
        // in the application exactly.
        QCOMPARE(QCoreApplication::translate("NightcastMonitor::OwnSitesWindow", "%n site(s) imported.",
                                             nullptr, n),
                 imported);
    }

    void preferredLocalizations_data()
    {
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("shipped");
        QTest::addColumn<QStringList>("expected");

        const QStringList both{u"en"_s, u"es"_s};
        const QStringList englishOnly{u"en"_s};
        // The region is dropped for matching, so es-ES finds es, and the result keeps the user's
        // order.
        QTest::newRow("Spanish desktop, Spanish shipped")
            << QStringList{u"es-ES"_s, u"en"_s} << both << QStringList{u"es"_s, u"en"_s};
        QTest::newRow("Spanish desktop, English-only application")
            << QStringList{u"es"_s} << englishOnly << QStringList{u"en"_s};
        // es-MX and es-AR both reduce to es, which is listed once at its first position; en-GB
        // then adds en.
        QTest::newRow("regions of one language count once")
            << QStringList{u"es-MX"_s, u"es-AR"_s, u"en-GB"_s} << both << QStringList{u"es"_s, u"en"_s};
        // English is not appended when another language matched. It appears only if the user lists
        // it or nothing matches.
        QTest::newRow("an unshipped language is passed over")
            << QStringList{u"pt-BR"_s, u"es"_s} << both << QStringList{u"es"_s};
        // The languages the product ships, region or not.
        const QStringList all = Translations::shipped();
        QTest::newRow("de") << QStringList{u"de"_s} << all << QStringList{u"de"_s};
        QTest::newRow("fr") << QStringList{u"fr"_s} << all << QStringList{u"fr"_s};
        QTest::newRow("de_AT, then English")
            << QStringList{u"de_AT"_s, u"en"_s} << all << QStringList{u"de"_s, u"en"_s};
        QTest::newRow("fr_CA, then fr_FR")
            << QStringList{u"fr_CA"_s, u"fr_FR"_s} << all << QStringList{u"fr"_s};
        // The user's order decides, not the shipped one: pt is skipped, fr-CH gives fr, and de
        // follows.
        QTest::newRow("pt before fr-CH")
            << QStringList{u"pt"_s, u"fr-CH"_s, u"de"_s} << all << QStringList{u"fr"_s, u"de"_s};
        // The codeset after the dot is cut off, the underscore counts as a hyphen and case is
        // ignored, which leaves es.
        QTest::newRow("upper case, underscore and codeset")
            << QStringList{u"ES_es.UTF-8"_s} << both << QStringList{u"es"_s};
        QTest::newRow("nothing matches") << QStringList{u"de"_s, u"fr"_s} << both << QStringList{u"en"_s};
        // C names no language, so it ends in the English fallback like an empty list.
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

    // The region for dates and numbers comes from the first user entry in the language being
    // shown. Entries in other languages do not count.
    void formatLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QString>("expected");

        QTest::newRow("the user's region") << u"es"_s << QStringList{u"es-MX"_s, u"en"_s} << u"es_MX"_s;
        // The fr entry is passed over although it comes first, because its formats would not fit
        // Spanish text.
        QTest::newRow("first entry in the language")
            << u"es"_s << QStringList{u"fr"_s, u"es-AR"_s} << u"es_AR"_s;
        // No entry is English, so English text gets its own default region and not German formats.
        QTest::newRow("the language's own") << u"en"_s << QStringList{u"de-DE"_s} << u"en_US"_s;
        QTest::newRow("Austrian German") << u"de"_s << QStringList{u"de_AT"_s} << u"de_AT"_s;
        QTest::newRow("Canadian French") << u"fr"_s << QStringList{u"fr_CA"_s, u"en"_s} << u"fr_CA"_s;
        // An entry without a region leaves the choice to the language's default, here de_DE.
        QTest::newRow("German") << u"de"_s << QStringList{u"de"_s} << u"de_DE"_s;
        QTest::newRow("French") << u"fr"_s << QStringList{u"fr"_s} << u"fr_FR"_s;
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
        // The second argument replaces the list of shipped languages, so the test does not depend
        // on what the product ships.
        QCOMPARE(Translations::install({u"es-ES"_s}, both), (QStringList{u"es"_s}));
        QCOMPARE(QCoreApplication::translate("NightcastKit::Legend", "Cloud Cover"), u"Nubosidad"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancelar"_s);
        // A default-constructed QLocale follows the default locale, so the decimal comma shows
        // that the formats were switched too.
        QCOMPARE(QLocale().toString(7.9, 'f', 1), u"7,9"_s);
        // Both times passed to ago derive from this one reading, so a slow run cannot change the
        // ages.
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(ChartAge::ago(now.addSecs(-60), now), u"hace 1 minuto"_s);
        QCOMPARE(ChartAge::ago(now.addSecs(-3 * 3600), now), u"hace 3 horas"_s);

        // The same user list with only English shipped. The Spanish translators must be taken out
        // again, or their texts would still be found below.
        QCOMPARE(Translations::install({u"es-ES"_s}, {u"en"_s}), QStringList{u"en"_s});
        QCOMPARE(QCoreApplication::translate("NightcastKit::Legend", "Cloud Cover"), u"Cloud Cover"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
        QCOMPARE(QLocale().toString(7.9, 'f', 1), u"7.9"_s);
        QCOMPARE(ChartAge::ago(now.addSecs(-3 * 3600), now), u"3 hours ago"_s);
    }

    // A language that is declared but whose translation is missing gives English throughout.
    void missingTranslationFallsBackToEnglish()
    {
        // The expected warning has to be announced before the call that logs it, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "The pt translation is missing; showing English.");
        // pt-BR matches the declared pt, but loading fails, so the result reports en and not the
        // language that was matched.
        QCOMPARE(Translations::install({u"pt-BR"_s}, {u"en"_s, u"pt"_s}), QStringList{u"en"_s});
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
        // The formats must fall back as well, or English text would appear with Portuguese
        // numbers.
        QCOMPARE(QLocale().name(), u"en_US"_s);
    }
};

// The texts of Qt's buttons are looked up through the translators alone, so no GUI application is
// needed.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
