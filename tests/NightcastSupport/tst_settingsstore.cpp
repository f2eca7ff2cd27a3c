/*
 * Tests how a settings file is judged, mended or set aside before QSettings reads it. The first
 * tests hand bytes straight to SettingsStore::check(), which returns a verdict and the mended
 * text; the later ones put real files in a temporary folder and go through the store that atPath()
 * gives for that path. There the damaged bytes must survive in a copy beside the file, while the
 * store goes on with what could be read.
 */
#include "NightcastSupport/Setting.h"
#include "NightcastSupport/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastSupport;
using namespace Qt::StringLiterals;

namespace {

// Gives empty bytes both for an empty file and for one that cannot be opened, so a comparison with
// non-empty bytes also proves that the file exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, since opening a file for writing does not create them. A short
// write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void whatQtWritesIsIntact();
    void check_data();
    void check();
    void theFolderIsMadeByTheFirstWrite();
    void aFileThatIsNoSettingsFileIsSetAside();
    void aFaultWrittenWhileOpenIsMendedBeforeItIsRead();
    void keepsACopyOfEachDamagedFile();
};

void TestSettingsStore::whatQtWritesIsIntact()
{
    // Whatever QSettings itself writes must never look damaged, or the user's settings would be moved.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"written.conf"_s);
    {
        // The inner block matters: QSettings writes its pending values when it is destroyed, so
        // the file is complete before contents() reads it.
        QSettings settings(path, QSettings::IniFormat);
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        QString text;
        // Control characters 1 to 31, followed by the characters that have a meaning in an INI
        // file and some outside ASCII.
        for (char16_t c = 1; c < 0x20; ++c)
            text.append(QChar(c));
        text += u"[=;\"\\] é€ 😀"_s;
        settings.setValue(u"bytes"_s, bytes);
        settings.setValue(u"text"_s, text);
        settings.setValue(u"key [with] = odd; parts"_s, 1);
        settings.setValue(u"list"_s, QStringList{u"a,b"_s, u"c\nd"_s, QString()});
        settings.setValue(u"rect"_s, QRect(1, 2, 3, 4));
        settings.setValue(u"group/nested/deep"_s, true);
        // A group whose own name has brackets, which must not be taken for a section line once
        // written.
        settings.setValue(u"[General]/x"_s, 2);
    }
    const SettingsStore::Checked checked = SettingsStore::check(contents(path));
    QCOMPARE(checked.verdict, SettingsStore::Verdict::intact);
}

void TestSettingsStore::check_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SettingsStore::Verdict>("verdict");
    // Filled only for mended rows; check() does not compare the text for the other verdicts.
    QTest::addColumn<QByteArray>("mended");

    using V = SettingsStore::Verdict;
    QTest::newRow("empty") << QByteArray() << V::intact << QByteArray();
    QTest::newRow("comments and blanks") << QByteArray("; a note\n\n  \n") << V::intact << QByteArray();
    // The faulty line is emptied, not removed, so the lines after it keep their numbers.
    QTest::newRow("a stray [") << QByteArray("[General]\na=1\n[\nb=2\n") << V::mended
                               << QByteArray("[General]\na=1\n\nb=2\n");
    // With the empty section line blanked, b falls under [x], the section before it.
    QTest::newRow("an empty section")
        << QByteArray("[x]\na=1\n[ ]\nb=2\n") << V::mended << QByteArray("[x]\na=1\n\nb=2\n");
    QTest::newRow("a section left open is closed") << QByteArray("[General]\na=1\n[extra\nb=2\n") << V::mended
                                                   << QByteArray("[General]\na=1\n[extra]\nb=2\n");
    // One bad line among real values is mended; compare the last row, where no line holds a value
    // and the whole file is refused.
    QTest::newRow("a line that is no value")
        << QByteArray("a=1\nnonsense\nb=2\n") << V::mended << QByteArray("a=1\n\nb=2\n");
    // A quoted value may hold what would otherwise end the line or start a section.
    QTest::newRow("quotes run over lines") << QByteArray("a=\"x\n[\ny\"\nb=2\n") << V::intact << QByteArray();
    QTest::newRow("a comment after a value")
        << QByteArray("a=1 ; [ not a section\n") << V::intact << QByteArray();
    QTest::newRow("a byte order mark")
        << QByteArray("\xef\xbb\xbf[General]\na=1\n") << V::intact << QByteArray();
    // The length is given because the bytes contain zeros; without it the array would end after
    // the first five.
    QTest::newRow("binary") << QByteArray("PK\x03\x04\x14\0\0\0", 8) << V::notSettings << QByteArray();
    QTest::newRow("not UTF-8") << QByteArray("a=\xff\xfe\n") << V::notSettings << QByteArray();
    QTest::newRow("text with no value in it")
        << QByteArray("{\"siteKey\": 5}\nhello\n") << V::notSettings << QByteArray();
}

void TestSettingsStore::check()
{
    QFETCH(QByteArray, file);
    QFETCH(SettingsStore::Verdict, verdict);
    QFETCH(QByteArray, mended);

    const SettingsStore::Checked checked = SettingsStore::check(file);
    QCOMPARE(checked.verdict, verdict);
    if (verdict == SettingsStore::Verdict::mended)
        QCOMPARE(checked.text, mended);
}

void TestSettingsStore::theFolderIsMadeByTheFirstWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a/b/settings.conf"_s);
    // A path whose folders do not exist yet still counts as usable, and neither asking nor reading
    // may create them.
    QVERIFY(SettingsStore::usable(path));
    SettingsStore& store = SettingsStore::atPath(path);
    QCOMPARE(&SettingsStore::atPath(path), &store);
    QCOMPARE(store.settings(), store.settings());
    QVERIFY(!store.settings()->contains(u"x"_s));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"a"_s)));

    store.settings()->setValue(u"x"_s, 1);
    // setValue() alone may leave the value in memory; after writeThrough() it has to be in the
    // file.
    QVERIFY(SettingsStore::writeThrough(*store.settings()));
    QVERIFY(contents(path).contains("x=1"));

    // A file where a folder belongs, or a folder where the file belongs, cannot hold a store.
    QVERIFY(writeFile(dir.filePath(u"blocker"_s), "x"));
    QVERIFY(!SettingsStore::usable(dir.filePath(u"blocker/settings.conf"_s)));
    // Relies on the write above, which made a/b a folder.
    QVERIFY(!SettingsStore::usable(dir.filePath(u"a/b"_s)));
}

void TestSettingsStore::aFileThatIsNoSettingsFileIsSetAside()
{
    // QSettings reports no fault for random bytes, reads what lines happen to hold "=", and its next
    // write drops the rest.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.conf"_s);
    QByteArray noise(4096, Qt::Uninitialized);
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    // A line QSettings would accept as a value. The store must not pick it out of a file it has
    // judged to be no settings file.
    noise.prepend("siteKey=Toronto\n");
    QVERIFY(writeFile(path, noise));

    SettingsStore& store = SettingsStore::atPath(path);
    QVERIFY(!store.settings()->contains(u"siteKey"_s));
    QCOMPARE(store.keptCopies(), QStringList{path + u".unreadable"_s});
    QCOMPARE(contents(path + u".unreadable"_s), noise);
    store.settings()->setValue(u"refreshHours"_s, 12);
    QVERIFY(SettingsStore::writeThrough(*store.settings()));
    // The new file holds just the value set since; the noise lives on only in the copy.
    QCOMPARE(contents(path), QByteArray("[General]\nrefreshHours=12\n"));
}

void TestSettingsStore::aFaultWrittenWhileOpenIsMendedBeforeItIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.conf"_s);
    QVERIFY(writeFile(path, "[General]\nsiteKey=Toronto\n"));
    SettingsStore& store = SettingsStore::atPath(path);
    QCOMPARE(store.settings()->value(u"siteKey"_s).toString(), u"Toronto"_s);
    // The spy has to exist before the file is rewritten, or the signal could be missed.
    QSignalSpy changed(&store, &SettingsStore::changed);

    // Another program leaves a stray section line before the values.
    const QByteArray faulty = "[General]\nsiteKey=Duluth\n[\nfavoriteSites=\"[\\\"A\\\"]\"\n";
    QVERIFY(writeFile(path, faulty));
    // Waits with the event loop running, because the change is noticed through events. At least
    // one signal is asked for, not exactly one, as truncating and writing may be seen as separate
    // changes.
    QTRY_VERIFY(changed.count() >= 1);
    QCOMPARE(store.settings()->value(u"siteKey"_s).toString(), u"Duluth"_s);
    QCOMPARE(store.settings()->value(u"favoriteSites"_s).toString(), uR"(["A"])"_s);
    // The copy holds the bytes as the other program left them, not the mended text.
    QCOMPARE(contents(path + u".unreadable"_s), faulty);
}

void TestSettingsStore::keepsACopyOfEachDamagedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.conf"_s);
    // Takes the first copy's name in advance, so the store has to choose the next free one, ending
    // in .2, and leave this file as it is.
    QVERIFY(writeFile(path + u".unreadable"_s, "an earlier copy"));
    QVERIFY(writeFile(path, "a=1\n[\nb=2\n"));
    SettingsStore& store = SettingsStore::atPath(path);
    QCOMPARE(store.settings()->value(u"b"_s).toInt(), 2);
    QCOMPARE(contents(path + u".unreadable"_s), QByteArray("an earlier copy"));
    QCOMPARE(contents(path + u".unreadable.2"_s), QByteArray("a=1\n[\nb=2\n"));
    // The list includes the copy that was there before the store was opened, and it comes first.
    QCOMPARE(store.keptCopies(), QStringList({path + u".unreadable"_s, path + u".unreadable.2"_s}));
}

// Needs no display, but still creates the application object whose event loop the file watching
// test waits on.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
