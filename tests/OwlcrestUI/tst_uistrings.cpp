/*
 * Checks the translated texts of the shell library and the choice of language for them. Texts are
 * looked up in two ways: uiString goes through the library's own lookup, with a given locale or
 * with the language that follows from the host's declared ones, while table reads the strings file
 * of one language directly. Since uiString returns the key itself when it finds no text, a result
 * equal to its key counts as missing. The host's languages are state shared by the whole process,
 * so the case that sets them clears them again for the one that follows.
 */
#include "OwlcrestLib/OwlcrestCore/Bundle.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using OwlcrestUI::uiString;

namespace {

// Reads, for "en", the file en.lproj/Localizable.strings in the library's bundle, with no fallback
// to another language. A file that cannot be opened gives an empty table, which the caller has to
// rule out.
QHash<QString, QString> table(const QString& language)
{
    QFile file(OwlcrestUI::uiBundle().path() + u'/' + language + u".lproj/Localizable.strings"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return OwlcrestCore::parseStringsTable(QString::fromUtf8(file.readAll()));
}

// The distinct argument numbers in a text: "%2 of %1, %1" gives {1, 2}. Order and repeats are
// dropped, because a translation may need either.
QSet<int> placeholders(const QString& text)
{
    // Static, so the pattern is compiled once and not for each text.
    static const QRegularExpression placeholder(u"%(\\d+)"_s);
    QSet<int> numbers;
    for (const auto& match : placeholder.globalMatch(text))
        numbers.insert(match.captured(1).toInt());
    return numbers;
}

} // namespace

class TestUiStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every key the shell's windows, menus and alerts show, with the number of arguments it takes.
    void everyKeyInBothLanguages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("arguments");
        // The number is the highest argument, so 2 means that the text has to contain both %1 and
        // %2. A new key belongs here too, as the comparison of the tables does not look at
        // placeholders.
        const QList<std::pair<const char*, int>> keys{
            {"about.menuItem", 1},
            {"about.acknowledgementsTitle", 0},
            {"about.copyright", 0},
            {"help.menuItem", 1},
            {"help.homepage", 1},
            {"help.group", 0},
            {"help.privacy", 0},
            {"privacy.short.nightcastMonitor", 0},
            {"privacy.short.penumbrix", 0},
            {"privacy.short.astrolabix", 0},
            {"privacy.more", 1},
            {"help.toolbar.heading", 0},
            {"help.toolbar.intro", 0},
            {"help.item.locationArrow", 0},
            {"help.item.locationPin", 0},
            {"help.item.recents", 0},
            {"update.menu", 0},
            {"update.current.title", 1},
            {"update.current.message", 1},
            {"update.available.title", 1},
            {"update.available.message", 2},
            {"update.available.download", 0},
            {"update.available.later", 0},
            {"update.failed.title", 0},
            {"update.failed.network", 0},
            {"update.failed.unreadable", 0},
            {"update.failed.http", 1},
            {"update.ok", 0},
            {"splash.byline", 0},
            {"recents.title", 0},
            {"recents.empty.title", 0},
            {"recents.empty.hint", 0},
            {"recents.add.title", 0},
            {"recents.add.help", 0},
            {"recents.remove.title", 0},
            {"recents.remove.help", 0},
            {"recents.clear.title", 0},
            {"recents.clear.help", 0},
            {"recents.clear.dialog", 0},
            {"recents.clear.cancel", 0},
            {"recents.row.edit.help", 0},
            {"recents.menu.edit", 0},
            {"recents.row.use.help", 0},
            {"recents.row.openNew.help", 0},
            {"recents.menu.use", 0},
            {"recents.menu.openNew", 0},
            {"recents.manage", 0},
            {"recents.none", 0},
            {"default.makeRow", 0},
            {"default.inUse", 0},
            {"default.badge", 0},
            {"menu.location", 0},
        };
        for (const auto& [key, arguments] : keys)
            QTest::newRow(key) << QString::fromLatin1(key) << arguments;
    }
    // An argument the text lacks would be lost, and a placeholder with no argument would be shown
    // to the user as it stands. The two sets must therefore be equal, not merely overlap.
    void everyKeyInBothLanguages()
    {
        QFETCH(QString, key);
        QFETCH(int, arguments);
        // An argument count of 2 gives {1, 2}, and 0 gives the empty set.
        QSet<int> expected;
        for (int i = 1; i <= arguments; ++i)
            expected.insert(i);
        // Regional locales on purpose: the tables are named by language alone, so the lookup has
        // to get from es_ES to es.
        for (const char* language : {"en_US", "es_ES"}) {
            const QString text = uiString(key, QLocale(QString::fromLatin1(language)));
            QVERIFY2(text != key && !text.trimmed().isEmpty(), language);
            QCOMPARE(placeholders(text), expected);
        }
    }

    // Catches keys that the list above does not name, in either direction.
    void tablesHaveTheSameKeys()
    {
        const auto english = table(u"en"_s);
        const auto spanish = table(u"es"_s);
        // Two unreadable files would give two empty tables, which are equal and would pass.
        QVERIFY(!english.isEmpty());
        QCOMPARE(QSet<QString>(spanish.keyBegin(), spanish.keyEnd()),
                 QSet<QString>(english.keyBegin(), english.keyEnd()));
        // A Spanish text that equals the English one is a text nobody translated.
        for (auto it = english.cbegin(); it != english.cend(); ++it)
            QVERIFY2(it.value() != spanish.value(it.key()), qPrintable(it.key()));
    }

    // A visible key makes a missing text easy to trace, and it is the same with and without a
    // locale.
    void missingKeyShowsTheKey()
    {
        QCOMPARE(uiString(u"no.such.key"_s), u"no.such.key"_s);
        QCOMPARE(uiString(u"no.such.key"_s, QLocale(u"es_ES"_s)), u"no.such.key"_s);
    }

    // The host's declared languages decide, in their order; the library's own list only filters them.
    void followsTheHostLanguage_data()
    {
        QTest::addColumn<QStringList>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English-only host") << QStringList{u"en"_s} << u"en"_s;
        QTest::newRow("Spanish first") << QStringList{u"es"_s, u"en"_s} << u"es"_s;
        QTest::newRow("English first, Spanish shipped too") << QStringList{u"en"_s, u"es"_s} << u"en"_s;
        // A region the library has no table for falls back to its language, so es-MX gives es.
        QTest::newRow("regional Spanish") << QStringList{u"es-MX"_s} << u"es"_s;
        // Portuguese is skipped and the next declared language is taken, not English.
        QTest::newRow("a host language the library lacks") << QStringList{u"pt"_s, u"es"_s} << u"es"_s;
        // French wins because the library has it, so the host's order counts and not a preference
        // for Spanish or English.
        QTest::newRow("French, then Spanish") << QStringList{u"fr"_s, u"es"_s} << u"fr"_s;
        QTest::newRow("Austrian German") << QStringList{u"de-AT"_s} << u"de"_s;
        // An empty list counts as no declaration, which means English.
        QTest::newRow("empty declaration") << QStringList{} << u"en"_s;
    }

    void followsTheHostLanguage()
    {
        QFETCH(QStringList, host);
        QFETCH(QString, expected);
        LibraryLanguage::setHostLocalizations(host);
        // A language certain to differ from the expected one: Spanish when English is expected,
        // otherwise English. Comparing with it shows that the match above is not just a text that
        // both languages share.
        const QString other = expected == u"en" ? u"es"_s : u"en"_s;
        // The call without a locale follows the host's languages and must give what the expected
        // locale gives.
        QCOMPARE(uiString(u"recents.title"_s), uiString(u"recents.title"_s, QLocale(expected)));
        QVERIFY(uiString(u"recents.title"_s) != uiString(u"recents.title"_s, QLocale(other)));
        // Process-wide state: left in place, it would make undeclaredHostIsEnglish see the
        // languages of the last row.
        LibraryLanguage::setHostLocalizations({});
    }

    // Run once more on a Spanish desktop (see CMakeLists.txt): a host that declares no languages is
    // English-only, whatever the user's list says.
    void undeclaredHostIsEnglish()
    {
        // Nothing declared reads back as a list with English in it, not as an empty one.
        QCOMPARE(LibraryLanguage::hostLocalizations(), QStringList{u"en"_s});
        QCOMPARE(uiString(u"recents.title"_s), uiString(u"recents.title"_s, QLocale(u"en"_s)));
    }
};

// Looking up strings needs no windows, so this runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestUiStrings)
#include "tst_uistrings.moc"
