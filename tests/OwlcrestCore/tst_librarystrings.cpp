/*
 * Checks the path a library text takes from language choice to finished line. A forced locale or
 * the host's language list is resolved to a shipped language, the bundle's table for it is parsed,
 * the key is looked up and the placeholders are filled in. Small bundles in temporary folders
 * cover lookup and search order, while the last tests read the library's own texts. A text that
 * cannot be found comes back as its key, and several tests rely on that to tell a hit from a miss.
 */
#include "OwlcrestLib/OwlcrestCore/AppVersion.h"
#include "OwlcrestLib/OwlcrestCore/Bundle.h"
#include "OwlcrestLib/OwlcrestCore/LibraryInfo.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using OwlcrestCore::Bundle;

namespace {

// Creates the parent folders as well. The file is closed when it goes out of scope, so its
// contents can be read once this returns. A failed QVERIFY leaves this helper but not the test
// that called it.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The build number is a macro set when the test is compiled. When it is empty or blank the
// expected text is a question mark.
QString expectedBuild()
{
    const QString build = QString::fromUtf8(EXPECTED_APP_BUILD).trimmed();
    return build.isEmpty() ? u"?"_s : build;
}

} // namespace

class TestLibraryStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no forced locale, the first host entry whose language is shipped wins, whatever its
    // region, case or separator: pt is passed over and es-MX gives es. If none matches, the answer
    // is en.
    void resolve_data()
    {
        QTest::addColumn<QString>("forcing");
        QTest::addColumn<QStringList>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pt, es-MX, en") << QString() << QStringList{u"pt"_s, u"es-MX"_s, u"en"_s} << u"es"_s;
        QTest::newRow("de-AT") << QString() << QStringList{u"de-AT"_s, u"en"_s} << u"de"_s;
        QTest::newRow("fr_CA") << QString() << QStringList{u"fr_CA"_s} << u"fr"_s;
        QTest::newRow("pt-BR alone") << QString() << QStringList{u"pt-BR"_s} << u"en"_s;
        QTest::newRow("ES_ES in capitals") << QString() << QStringList{u"ES_ES"_s} << u"es"_s;
        QTest::newRow("empty list") << QString() << QStringList{} << u"en"_s;
        QTest::newRow("C locale name") << QString() << QStringList{u"C"_s} << u"en"_s;
        QTest::newRow("english before spanish") << QString() << QStringList{u"en-GB"_s, u"es"_s} << u"en"_s;
        // A forced locale replaces the host list instead of heading it. Portuguese is not shipped,
        // so the result is en, although the host asks for es.
        QTest::newRow("forcing pt_PT over es") << u"pt_PT"_s << QStringList{u"es"_s, u"en"_s} << u"en"_s;
        QTest::newRow("forcing fr_FR over es") << u"fr_FR"_s << QStringList{u"es"_s, u"en"_s} << u"fr"_s;
        QTest::newRow("forcing es_AR over en") << u"es_AR"_s << QStringList{u"en"_s} << u"es"_s;
        QTest::newRow("forcing es_MX") << u"es_MX"_s << QStringList{} << u"es"_s;
        QTest::newRow("forcing the C locale") << u"C"_s << QStringList{u"es"_s} << u"en"_s;
    }
    void resolve()
    {
        QFETCH(QString, forcing);
        QFETCH(QStringList, host);
        QFETCH(QString, expected);
        // An empty cell in the table stands for no forced locale.
        const auto locale = forcing.isEmpty() ? std::nullopt : std::optional(QLocale(forcing));
        QCOMPARE(LibraryLanguage::resolve(locale, host), expected);
    }

    void shippedLanguagesInOrder()
    {
        // Compared as a list, so a change of order fails too.
        QCOMPARE(LibraryLanguage::shipped(), (QStringList{u"en"_s, u"es"_s, u"de"_s, u"fr"_s}));
    }

    void parseStringsTable()
    {
        // In a raw string the backslashes reach the parser as written. The double backslash before
        // "now" is one escaped backslash followed by a plain n, not a line break, so escapes have
        // to be read from left to right in one pass. Entries after a broken one must still be
        // found.
        const auto entries = OwlcrestCore::parseStringsTable(uR"(/* a comment
   over two lines */
"plain" = "Plain text";
// a line comment
"escaped" = "Say \"hi\"\\now\nnext\tend";
  "spaced"   =   "a ; b = c"  ;
"no semicolon" = "dropped"
"after" = "kept";
"unterminated = "dropped";
"last" = "ünïcödé";
)"_s);
        QCOMPARE(entries.value(u"plain"_s), u"Plain text"_s);
        QCOMPARE(entries.value(u"escaped"_s), u"Say \"hi\"\\now\nnext\tend"_s);
        QCOMPARE(entries.value(u"spaced"_s), u"a ; b = c"_s);
        QVERIFY(!entries.contains(u"no semicolon"_s));
        QCOMPARE(entries.value(u"after"_s), u"kept"_s);
        QCOMPARE(entries.value(u"last"_s), u"ünïcödé"_s);
    }

    // A bundle with an English table only: Spanish lookups find no folder and show the key.
    void lookupInABundle()
    {
        QTemporaryDir dir;
        const QString bundlePath = dir.filePath(u"Sample.bundle"_s);
        writeFile(bundlePath + u"/en.lproj/Localizable.strings"_s, "\"greeting\" = \"Hello\";\n");
        const auto bundle = Bundle::open(bundlePath);
        QVERIFY(bundle);
        const QStringList english{u"en"_s};
        QCOMPARE(LibraryStrings::string(u"greeting"_s, *bundle, std::nullopt, english), u"Hello"_s);
        QCOMPARE(LibraryStrings::string(u"missing.key"_s, *bundle, std::nullopt, english), u"missing.key"_s);
        // Spanish is a shipped language, so it is chosen even though this bundle has no folder for
        // it. The lookup then does not fall back to the English table, which does hold the key.
        QCOMPARE(LibraryStrings::string(u"greeting"_s, *bundle, QLocale(u"es_ES"_s), english), u"greeting"_s);
        QCOMPARE(LibraryStrings::string(u"greeting"_s, *bundle, std::nullopt, {u"es"_s}), u"greeting"_s);
    }

    void lookupWithoutTable()
    {
        QTemporaryDir dir;
        // The language folder exists but holds no table. An empty language list resolves to en, so
        // the lookup gets as far as this folder and returns the key.
        QDir(dir.path()).mkpath(u"Empty.bundle/en.lproj"_s);
        const auto bundle = Bundle::open(dir.filePath(u"Empty.bundle"_s));
        QVERIFY(bundle);
        QCOMPARE(LibraryStrings::string(u"about.versionLine"_s, *bundle, std::nullopt, {}),
                 u"about.versionLine"_s);
    }

    void locateTriesPlacesInOrder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QDir(second.path()).mkpath(u"Thing.bundle"_s);
        QVERIFY(!Bundle::locate(u"Thing"_s, {first.path()}));
        const auto found = Bundle::locate(u"Thing"_s, {first.path(), second.path()});
        QVERIFY(found);
        QCOMPARE(found->path(), QDir(second.path()).filePath(u"Thing.bundle"_s));
        // The same bundle now exists in both places, and the earlier place must win. The name is
        // passed without its .bundle ending.
        QDir(first.path()).mkpath(u"Thing.bundle"_s);
        QCOMPARE(Bundle::locate(u"Thing"_s, {first.path(), second.path()})->path(),
                 QDir(first.path()).filePath(u"Thing.bundle"_s));
    }

    void missingBundleStopsTheProcess()
    {
        QTemporaryDir empty;
        QProcess probe;
        // A missing bundle ends the process that requires it, so this runs in a separate program,
        // which takes the bundle name and then the folders to search.
        probe.start(QString::fromUtf8(BUNDLE_PROBE), {u"OwlcrestLib_OwlcrestCore"_s, empty.path()});
        QVERIFY(probe.waitForFinished());
        // Either way of ending counts, a crash or a non-zero exit code, since how an abort is
        // reported depends on the platform.
        QVERIFY(probe.exitStatus() == QProcess::CrashExit || probe.exitCode() != 0);
        QVERIFY2(
            probe.readAllStandardError().contains("unable to find bundle named OwlcrestLib_OwlcrestCore"),
            "the message names the bundle");
    }

    void format_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << u"%1 (%2)"_s << QStringList{u"1.0"_s, u"7"_s} << u"1.0 (7)"_s;
        QTest::newRow("reversed") << u"%2 then %1"_s << QStringList{u"a"_s, u"b"_s} << u"b then a"_s;
        // Arguments must go in together. Chained QString::arg calls would first make "%2 %2" of
        // this text and then "x x".
        QTest::newRow("argument holding a placeholder")
            << u"%1 %2"_s << QStringList{u"%2"_s, u"x"_s} << u"%2 x"_s;
        // A placeholder with no argument is left standing, so %3 stays visible when one argument
        // is given.
        QTest::newRow("missing argument stays") << u"%1 %3"_s << QStringList{u"a"_s} << u"a %3"_s;
        QTest::newRow("key without placeholders")
            << u"about.versionLine"_s << QStringList{u"a"_s, u"b"_s} << u"about.versionLine"_s;
        QTest::newRow("percent sign alone") << u"100% %1"_s << QStringList{u"done"_s} << u"100% done"_s;
    }
    void format()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(LibraryStrings::format(text, arguments), expected);
    }

    void coreTextsInBothLanguages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("arguments");
        // The number is how many placeholders the text must have, starting at %1.
        QTest::newRow("version line") << u"about.versionLine"_s << 2;
        QTest::newRow("library line") << u"about.libraryVersion"_s << 3;
    }
    void coreTextsInBothLanguages()
    {
        QFETCH(QString, key);
        QFETCH(int, arguments);
        const QString english = OwlcrestCore::coreString(key, QLocale(u"en_US"_s));
        const QString spanish = OwlcrestCore::coreString(key, QLocale(u"es_ES"_s));
        // A missing text would equal its key, and an untranslated one would equal the other
        // language's.
        QVERIFY(english != key);
        QVERIFY(spanish != key);
        QVERIFY(english != spanish);
        for (const QString& text : {english, spanish}) {
            for (int i = 1; i <= arguments; ++i)
                QVERIFY2(text.contains(u'%' + QString::number(i)), qPrintable(text));
            // One placeholder too many would stay unfilled on screen: with 2 arguments, %1 and %2
            // must occur and %3 must not.
            QVERIFY(!text.contains(u'%' + QString::number(arguments + 1)));
        }
    }

    void versionLine()
    {
        const QLocale english(u"en_US"_s);
        QCOMPARE(AppVersion::display(english, u"2.1"_s, u"40"_s), u"Version 2.1 (40)"_s);
        QCOMPARE(AppVersion::display(QLocale(u"es_MX"_s), u"2.1"_s, u"40"_s), u"Versión 2.1 (40)"_s);
        // Without a build number in the build, the build reads "?".
        QCOMPARE(AppVersion::shortVersion(), QString::fromUtf8(EXPECTED_APP_VERSION));
        // From here on the arguments left out are taken from the running build, so the expected
        // values come from the build's macros and not from fixed text.
        QCOMPARE(AppVersion::build(), expectedBuild());
        QCOMPARE(AppVersion::display(english, u"2.1"_s), u"Version 2.1 ("_s + expectedBuild() + u')');
        QCOMPARE(AppVersion::display(english),
                 u"Version "_s + QString::fromUtf8(EXPECTED_APP_VERSION) + u" ("_s + expectedBuild() + u')');
    }

    void libraryLine()
    {
        // Version and build are written out here, so both lines have to change along with the
        // library's version.
        QCOMPARE(LibraryInfo::aboutLine(QLocale(u"en_US"_s)), u"Built with OwlcrestLib 1.00 (build 23)"_s);
        QCOMPARE(LibraryInfo::aboutLine(QLocale(u"es_ES"_s)),
                 u"Creada con OwlcrestLib 1.00 (compilación 23)"_s);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestLibraryStrings)
#include "tst_librarystrings.moc"
