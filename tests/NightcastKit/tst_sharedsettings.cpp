/*
 * Checks how the settings shared between processes through one INI file are read, written,
 * followed, repaired and replaced by a fallback. Several tests put bytes into the file as another
 * process would, with writeFile() or rewrite(), read them back through the stores AppGroup hands
 * out, and look at the raw file where the stored form matters. All tests use the same process and
 * the same stores, so cleanup() empties and deletes both store files after each one. The order
 * counts at one point: the check that reading makes no folder has to run before anything has been
 * written.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

// Gives the raw bytes on disk, past any value a settings object still holds in memory. A file that
// is missing or cannot be opened gives the same empty result as an empty file, so a check that
// needs the file to exist has to look for text in it.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a file as another process would. QSettings notices a changed file by its size and modification
// time (to the millisecond), so each write gets a time of its own: two rows written within one millisecond
// would otherwise look unchanged.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Counts up for the whole process, so the stamps lie a full second apart: the first write gets
    // 1,000,000,001 seconds, the second 1,000,000,002.
    static qint64 written = 0;
    QFile file(path);
    // The order matters. The folder has to exist before the file can be opened, and the flush has
    // to come before the time is set, because bytes still in the buffer would be written at
    // closing and move the modification time again. The first step that fails ends the chain and
    // gives false.
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush() &&
           file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++written),
                            QFileDevice::FileModificationTime);
}

// Writes the file as another process would and has the store read it at once, as its file watcher
// would a moment later.
bool rewrite(const QString& path, const QByteArray& bytes)
{
    if (!writeFile(path, bytes))
        return false;
    // Goes through the calling thread's own settings object. A sync also writes out changes that
    // object still holds, so a caller with unsaved values would see them merged into the new file.
    AppGroup::defaults()->sync();
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a test once per row of
// the function with the same name ending in _data. Moving a declaration therefore moves the test.
class TestSharedSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void readingCreatesNoFolder();
    void oneSettingsObjectPerThread();
    void groupStoreIsOneFileUnderTheConfigFolder();
    void freshStoreReadsDefaults();
    void storedValues_data();
    void storedValues();
    void writesPersistAcrossStoreObjects();
    void theStoreFollowsAnotherWriter();
    void aStraySectionLineLosesNoValue();
    void unusableGroupFileFallsBackToTheStandardStore_data();
    void unusableGroupFileFallsBackToTheStandardStore();

    void unreadableValueIsKeptBeforeAWrite_data();
    void unreadableValueIsKeptBeforeAWrite();
    void maxChartBytes_data();
    void maxChartBytes();
    void unitsPreferenceCases();
    void unitsPreferenceFromRawValue_data();
    void unitsPreferenceFromRawValue();
    void resolved_data();
    void resolved();
};

void TestSharedSettings::cleanup()
{
    // Both stores are emptied because the fallback rows write into the standard one. The first
    // sync writes the clearing out, so no pending change is left that could bring the file back
    // after it is removed; the second lets the object see that the file is gone.
    for (QSettings* store : {AppGroup::defaults(), AppGroup::standardStore()}) {
        store->clear();
        store->sync();
        QFile::remove(store->fileName());
        store->sync();
    }
}

void TestSharedSettings::readingCreatesNoFolder()
{
    // The first test of the process: nothing has opened the store before.
    const QString folder = QFileInfo(AppGroup::storePath()).absolutePath();
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(sharedSiteKey(*AppGroup::defaults()), u"Minneapolis"_s);
    // The missing folder must not count as an unusable store: the name shows that the group file
    // was chosen and not the standard one.
    QCOMPARE(AppGroup::defaults()->fileName(), AppGroup::storePath());
    QVERIFY(!QFileInfo::exists(folder));

    // The first value written makes it.
    setSharedSiteKey(*AppGroup::defaults(), u"Toronto"_s);
    AppGroup::defaults()->sync();
    QVERIFY(contents(AppGroup::storePath()).contains("siteKey=Toronto"));
}

void TestSharedSettings::oneSettingsObjectPerThread()
{
    QSettings* const store = AppGroup::defaults();
    QCOMPARE(AppGroup::defaults(), store);
    setSharedRefreshHours(*store, 12);

    // Another thread has an object of its own on the same file, which reads what this one set at once,
    // before anything is written.
    QSettings* other = nullptr;
    int hours = 0;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        other = AppGroup::defaults();
        hours = sharedRefreshHours(*other);
    }));
    thread->start();
    // The wait is what makes the two captured variables readable here: the thread has ended and no
    // longer writes them.
    QVERIFY(thread->wait(10000));
    QVERIFY(other && other != store);
    QCOMPARE(hours, 12);
}

void TestSharedSettings::groupStoreIsOneFileUnderTheConfigFolder()
{
    // The expected path is spelled out rather than taken from the code under test. It needs
    // XDG_CONFIG_HOME in the environment: unset, that gives an empty string and a path starting at
    // the root.
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") +
                             u"/K4P7Z2R8WD.group.com.larkspur.NightcastMonitor/shared.conf"_s;
    QCOMPARE(AppGroup::storePath(), expected);
    {
        const auto store = AppGroup::defaults();
        QCOMPARE(store->fileName(), expected);
        QCOMPARE(store->format(), QSettings::IniFormat);
        setSharedSiteKey(*store, u"Toronto"_s);
        // Written by the next pass of the event loop, or at once by sync().
        store->sync();
    }
    QVERIFY(contents(expected).contains("siteKey=Toronto"));
}

void TestSharedSettings::freshStoreReadsDefaults()
{
    const auto store = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*store), u"Minneapolis"_s);
    QCOMPARE(sharedRefreshHours(*store), 24);
    QCOMPARE(sharedRecentsJSON(*store), u"[]"_s);
    QCOMPARE(sharedUnitsPreference(*store), UnitsPreference::automatic);
}

void TestSharedSettings::storedValues_data()
{
    QTest::addColumn<QByteArray>("file"); // the settings file as another writer left it
    QTest::addColumn<QString>("siteKey");
    QTest::addColumn<int>("refreshHours");
    QTest::addColumn<QString>("recentsJSON");
    QTest::addColumn<UnitsPreference>("units");

    const QString recents = uR"(["Toronto","Duluth"])"_s;
    // The recents are one text that holds JSON. In the file the value stands in quotes with its
    // inner quotes escaped; without them the INI reader would split it at the comma into a list.
    QTest::newRow("valid values") << QByteArray("[General]\nsiteKey=Toronto\nrefreshHours=12\n"
                                                "favoriteSites=\"[\\\"Toronto\\\",\\\"Duluth\\\"]\"\n"
                                                "unitsPreference=metric\n")
                                  << "Toronto" << 12 << recents << UnitsPreference(UnitsPreference::metric);
    QTest::newRow("24 hours, imperial")
        << QByteArray("[General]\nrefreshHours=24\nunitsPreference=imperial\n") << "Minneapolis" << 24 << "[]"
        << UnitsPreference(UnitsPreference::imperial);
    // A plain number that is not accepted gives the default of 24. It is not moved to the nearest
    // accepted value, which would be 12.
    QTest::newRow("6 hours") << QByteArray("[General]\nrefreshHours=6\n") << "Minneapolis" << 24 << "[]"
                             << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("0 hours") << QByteArray("[General]\nrefreshHours=0\n") << "Minneapolis" << 24 << "[]"
                             << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("48 hours") << QByteArray("[General]\nrefreshHours=48\n") << "Minneapolis" << 24 << "[]"
                              << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("-12 hours") << QByteArray("[General]\nrefreshHours=-12\n") << "Minneapolis" << 24 << "[]"
                               << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("hours not a number") << QByteArray("[General]\nrefreshHours=twelve\n") << "Minneapolis"
                                        << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    // 4294967308 is 2^32 + 12. Cut to 32 bits it would turn into 12 and pass as valid, so the
    // range has to be checked before the number is narrowed.
    QTest::newRow("hours past 32 bits") << QByteArray("[General]\nrefreshHours=4294967308\n") << "Minneapolis"
                                        << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("hours with a fraction") << QByteArray("[General]\nrefreshHours=12.5\n") << "Minneapolis"
                                           << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    // A key that is present without text differs from a missing one: the empty text is passed on
    // and the default is not used.
    QTest::newRow("empty site key stays empty") << QByteArray("[General]\nsiteKey=\n") << "" << 24 << "[]"
                                                << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("site key is a list") << QByteArray("[General]\nsiteKey=Toronto, Duluth\n") << "Minneapolis"
                                        << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    // QSettings reads @ByteArray(...) as bytes. Converted to text they would give Toronto, so the
    // expected default shows that the reader goes by the stored type and does not convert.
    QTest::newRow("site key is bytes")
        << QByteArray("[General]\nsiteKey=@ByteArray(Toronto)\n") << "Minneapolis" << 24 << "[]"
        << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("recents is a list") << QByteArray("[General]\nfavoriteSites=a, b\n") << "Minneapolis" << 24
                                       << "[]" << UnitsPreference(UnitsPreference::automatic);
    // Only the type is judged at this level: text that is not JSON comes back unchanged, and
    // making sense of it is left to the caller.
    QTest::newRow("unreadable recents text is still text")
        << QByteArray("[General]\nfavoriteSites=nonsense\n") << "Minneapolis" << 24 << "nonsense"
        << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("units capitalised") << QByteArray("[General]\nunitsPreference=Metric\n") << "Minneapolis"
                                       << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("units unknown") << QByteArray("[General]\nunitsPreference=kelvin\nrefreshHours=12\n")
                                   << "Minneapolis" << 12 << "[]"
                                   << UnitsPreference(UnitsPreference::automatic);
    // QSettings treats [General] as the top level, so keys below another heading get that name in
    // front, as in Other/siteKey, and a lookup of siteKey finds nothing.
    QTest::newRow("keys in another group are not ours")
        << QByteArray("[Other]\nsiteKey=Toronto\nrefreshHours=12\n") << "Minneapolis" << 24 << "[]"
        << UnitsPreference(UnitsPreference::automatic);
}

void TestSharedSettings::storedValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, siteKey);
    QFETCH(int, refreshHours);
    QFETCH(QString, recentsJSON);
    QFETCH(UnitsPreference, units);

    QVERIFY(rewrite(AppGroup::storePath(), file));
    {
        const auto store = AppGroup::defaults();
        QCOMPARE(store->status(), QSettings::NoError);
        QCOMPARE(sharedSiteKey(*store), siteKey);
        QCOMPARE(sharedRefreshHours(*store), refreshHours);
        QCOMPARE(sharedRecentsJSON(*store), recentsJSON);
        QCOMPARE(sharedUnitsPreference(*store), units);
    }
    // Reading never repairs what is stored.
    QCOMPARE(contents(AppGroup::storePath()), file);
}

void TestSharedSettings::writesPersistAcrossStoreObjects()
{
    {
        const auto store = AppGroup::defaults();
        setSharedSiteKey(*store, u"LondonON"_s);
        setSharedRefreshHours(*store, 12);
        setSharedRecentsJSON(*store, uR"(["LondonON","Minneapolis"])"_s);
        setSharedUnitsPreference(*store, UnitsPreference::metric);
        store->sync();
    }
    // What the next process reads: a settings object made afresh on the file.
    QSettings reopened(AppGroup::storePath(), QSettings::IniFormat);
    QCOMPARE(sharedSiteKey(reopened), u"LondonON"_s);
    QCOMPARE(sharedRefreshHours(reopened), 12);
    QCOMPARE(sharedRecentsJSON(reopened), uR"(["LondonON","Minneapolis"])"_s);
    QCOMPARE(sharedUnitsPreference(reopened), UnitsPreference::metric);
    const auto store = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*store), u"LondonON"_s);
    QCOMPARE(sharedRefreshHours(*store), 12);
    QCOMPARE(sharedRecentsJSON(*store), uR"(["LondonON","Minneapolis"])"_s);
    QCOMPARE(sharedUnitsPreference(*store), UnitsPreference::metric);

    const QByteArray file = contents(AppGroup::storePath());
    QVERIFY(file.contains("refreshHours=12\n"));
    QVERIFY(file.contains("unitsPreference=metric\n"));

    // Writers store what they are given; only readers validate.
    setSharedRefreshHours(*store, 13);
    QCOMPARE(store->value(SettingsKeys::refreshHours).toInt(), 13);
    QCOMPARE(sharedRefreshHours(*store), 24);
}

void TestSharedSettings::theStoreFollowsAnotherWriter()
{
    const auto reader = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*reader), u"Minneapolis"_s);
    // The spy has to be in place before the file changes, or the first signal could be missed.
    QSignalSpy changed(&AppGroup::sharedStore(), &NightcastSupport::SettingsStore::changed);

    // What the other process would leave: a new file put in place behind this process's back, as
    // QSettings writes one, and then the same file written over in place.
    const QString path = AppGroup::storePath();
    QVERIFY(writeFile(path + u".new"_s, "[General]\nsiteKey=Duluth\nrefreshHours=12\n"));
    // QFile::rename() does not replace an existing file, so an old one has to go first. The second
    // half accepts the case where there was nothing to remove.
    QVERIFY(QFile::remove(path) || !QFile::exists(path));
    QVERIFY(QFile::rename(path + u".new"_s, path));
    // QTRY_VERIFY keeps the event loop running while it waits, which the file watcher needs to
    // deliver its news. One change may cause more than one signal, so the count is a lower limit.
    QTRY_VERIFY(changed.count() >= 1);
    QCOMPARE(sharedSiteKey(*reader), u"Duluth"_s);
    QCOMPARE(sharedRefreshHours(*reader), 12);
    changed.clear();
    QVERIFY(writeFile(path, "[General]\nsiteKey=Madison\n"));
    QTRY_VERIFY(changed.count() >= 1);
    QCOMPARE(sharedSiteKey(*reader), u"Madison"_s);
    // Following the file must not swap the settings object, or pointers fetched earlier would lead
    // to the old one.
    QCOMPARE(AppGroup::defaults(), reader);
}

void TestSharedSettings::aStraySectionLineLosesNoValue()
{
    // A stray "[" puts every later line under a group called "" ("/favoriteSites"), so the list read as
    // empty and the next site change wrote ["Perth"] over ["A","B"].
    QTemporaryDir dir;
    const QString path = dir.path() + u"/shared.conf"_s;
    const QByteArray faulty = "[General]\nsiteKey=Toronto\n[\n"
                              "favoriteSites=\"[\\\"A\\\",\\\"B\\\"]\"\nrefreshHours=12\n";
    QVERIFY(writeFile(path, faulty));
    QSettings& store = *AppGroup::openStore(path);
    QCOMPARE(store.fileName(), path);
    QCOMPARE(sharedRecentsJSON(store), uR"(["A","B"])"_s);
    QCOMPARE(sharedRefreshHours(store), 12);

    // The stored text is parsed into keys, Perth goes to the front, and the list becomes text
    // again: ["A","B"] turns into ["Perth","A","B"]. Had the list read as empty, only Perth would
    // be left.
    setSharedRecentsJSON(store,
                         Recents::json(Recents::adding(u"Perth"_s, Recents::keys(sharedRecentsJSON(store)))));
    store.sync();
    const QSettings reopened(path, QSettings::IniFormat);
    QCOMPARE(sharedRecentsJSON(reopened), uR"(["Perth","A","B"])"_s);
    QCOMPARE(sharedSiteKey(reopened), u"Toronto"_s);
    QCOMPARE(sharedRefreshHours(reopened), 12);
    QCOMPARE(contents(path + u".unreadable"_s), faulty);
}

void TestSharedSettings::unusableGroupFileFallsBackToTheStandardStore_data()
{
    // The text selects the branch in the test that prepares the folder, so both places have to use
    // the same words. One that matches no branch leaves the folder empty, as "usable" does.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("fallsBack");

    QTest::newRow("usable file") << "usable" << false;
    QTest::newRow("a file where the folder should be") << "file in the way" << true;
    QTest::newRow("a folder where the file should be") << "folder in the way" << true;
    // A file that can be opened but has a fault in its text is still the group store: it is
    // repaired, not given up.
    QTest::newRow("a syntax fault in the file") << "syntax fault" << false;
}

void TestSharedSettings::unusableGroupFileFallsBackToTheStandardStore()
{
    QFETCH(QString, layout);
    QFETCH(bool, fallsBack);

    QTemporaryDir dir;
    const QString path = dir.path() + u"/group/shared.conf"_s;
    if (layout == u"file in the way")
        QVERIFY(writeFile(dir.path() + u"/group"_s, "not a folder"));
    if (layout == u"folder in the way")
        QVERIFY(QDir().mkpath(path));
    const QByteArray faulty = "[General]\nsiteKey=Toronto\n[\nunitsPreference=metric\n";
    if (layout == u"syntax fault") {
        QVERIFY(QDir().mkpath(dir.path() + u"/group"_s));
        QVERIFY(writeFile(path, faulty));
    }

    const QString standardFile = AppGroup::standardStore()->fileName();
    QVERIFY(standardFile.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/larkspur/"_s));
    {
        const auto store = AppGroup::openStore(path);
        QCOMPARE(store->fileName(), fallsBack ? standardFile : path);
        setSharedRefreshHours(*store, 12);
    }
    // Opening the same path again has to lead to the same settings, including a write that is
    // still pending; the sync then puts it on disk.
    AppGroup::openStore(path)->sync();
    // The value is not lost: it is in whichever store was used.
    QCOMPARE(sharedRefreshHours(*AppGroup::openStore(path)), 12);
    // The standard store holds 12 when it stood in for the group file. Otherwise it gives the
    // default of 24, which shows that the value was not written there as well.
    QCOMPARE(sharedRefreshHours(*AppGroup::standardStore()), fallsBack ? 12 : 24);
    if (layout == u"syntax fault") {
        // Read as it was meant, and the file as it was kept beside it.
        const auto store = AppGroup::openStore(path);
        QCOMPARE(sharedSiteKey(*store), u"Toronto"_s);
        QCOMPARE(sharedUnitsPreference(*store), UnitsPreference::metric);
        QCOMPARE(contents(path + u".unreadable"_s), faulty);
        QVERIFY(contents(path).contains("unitsPreference=metric"));
    }
}

void TestSharedSettings::unreadableValueIsKeptBeforeAWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("kept"); // invalid: no copy is made

    QTest::newRow("recents not a list")
        << QByteArray("[General]\nfavoriteSites=\"{\\\"a\\\":1}\"\n") << u"favoriteSites"_s
        << QVariant(u"[\"Lyon\"]"_s) << QVariant(uR"({"a":1})"_s);
    // INI reads a comma-separated value as a list of texts, not as one text.
    QTest::newRow("recents not text")
        << QByteArray("[General]\nfavoriteSites=Madison, Sydney\n") << u"favoriteSites"_s
        << QVariant(u"[\"Lyon\"]"_s) << QVariant(QStringList{u"Madison"_s, u"Sydney"_s});
    // A list counts as readable even when one entry is not a text, so the write replaces it and no
    // copy is expected.
    QTest::newRow("recents with a number in it, no copy")
        << QByteArray("[General]\nfavoriteSites=\"[\\\"Madison\\\",5]\"\n") << u"favoriteSites"_s
        << QVariant(u"[\"Lyon\"]"_s) << QVariant();
    QTest::newRow("hours not a number") << QByteArray("[General]\nrefreshHours=twelve\n") << u"refreshHours"_s
                                        << QVariant(12) << QVariant(u"twelve"_s);
    QTest::newRow("valid hours, no copy")
        << QByteArray("[General]\nrefreshHours=24\n") << u"refreshHours"_s << QVariant(12) << QVariant();
    QTest::newRow("units unknown") << QByteArray("[General]\nunitsPreference=kelvin\n")
                                   << u"unitsPreference"_s << QVariant(u"metric"_s) << QVariant(u"kelvin"_s);
    QTest::newRow("site key a list") << QByteArray("[General]\nsiteKey=A, B\n") << u"siteKey"_s
                                     << QVariant(u"Lyon"_s) << QVariant(QStringList{u"A"_s, u"B"_s});
    QTest::newRow("nothing stored, no copy")
        << QByteArray() << u"siteKey"_s << QVariant(u"Lyon"_s) << QVariant();
    // A second unreadable value of the same key gets a copy of its own; the first copy stays.
    QTest::newRow("a copy kept already")
        << QByteArray("[General]\nsiteKey=C, D\nsiteKey.unreadable=A, B\n") << u"siteKey"_s
        << QVariant(u"Lyon"_s) << QVariant(QStringList{u"C"_s, u"D"_s});
    QTest::newRow("the same value kept already, no second copy")
        << QByteArray("[General]\nsiteKey=A, B\nsiteKey.unreadable=A, B\n") << u"siteKey"_s
        << QVariant(u"Lyon"_s) << QVariant();
}

void TestSharedSettings::unreadableValueIsKeptBeforeAWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QVariant, written);
    QFETCH(QVariant, kept);

    QVERIFY(rewrite(AppGroup::storePath(), file));
    {
        const auto store = AppGroup::defaults();
        // The write has to go through the setter that belongs to the key, since setting the old
        // value aside is part of that call; a plain setValue() would skip it. The preference is
        // dereferenced without a check, so a row for that key has to give a valid raw value.
        if (key == SettingsKeys::recentSites)
            setSharedRecentsJSON(*store, written.toString());
        else if (key == SettingsKeys::refreshHours)
            setSharedRefreshHours(*store, written.toInt());
        else if (key == SettingsKeys::unitsPreference)
            setSharedUnitsPreference(*store, *UnitsPreference::fromRawValue(written.toString()));
        else
            setSharedSiteKey(*store, written.toString());
    }
    const auto store = AppGroup::defaults();
    QCOMPARE(store->value(key).toString(), written.toString());
    // Whatever copies the file held stay as they were.
    QSettings before(QFileInfo(AppGroup::storePath()).absolutePath() + u"/before.conf"_s,
                     QSettings::IniFormat);
    // A scratch file with the row's original bytes, read by a second settings object, stands for
    // the state before the write. The sync is needed because the object was made before the file
    // was filled.
    QVERIFY(writeFile(before.fileName(), file));
    before.sync();
    const QString firstCopy = key + u".unreadable"_s;
    if (before.contains(firstCopy))
        QCOMPARE(store->value(firstCopy), before.value(firstCopy));
    // The first copy goes under the key with .unreadable added, the next one with .2 after that.
    // In the row "a copy kept already", siteKey.unreadable stays A, B and the replaced value C, D
    // goes to siteKey.unreadable.2.
    const QString copyKey = before.contains(firstCopy) ? firstCopy + u".2"_s : firstCopy;
    QCOMPARE(store->contains(copyKey), kept.isValid());
    if (kept.isValid())
        QCOMPARE(store->value(copyKey), kept);
}

void TestSharedSettings::maxChartBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("bytes");

    constexpr qint64 megabyte = 1024 * 1024;
    QTest::newRow("nothing stored") << QByteArray() << 16 * megabyte;
    QTest::newRow("64") << QByteArray("[General]\nmaxChartMegabytes=64\n") << 64 * megabyte;
    QTest::newRow("0") << QByteArray("[General]\nmaxChartMegabytes=0\n") << 16 * megabyte;
    // One past the upper limit gives the default of 16 and is not cut back to 1024.
    QTest::newRow("past 1024") << QByteArray("[General]\nmaxChartMegabytes=1025\n") << 16 * megabyte;
    // 4294967304 is 2^32 + 8, which would pass as 8 megabytes if it were cut to 32 bits first.
    QTest::newRow("past 32 bits") << QByteArray("[General]\nmaxChartMegabytes=4294967304\n") << 16 * megabyte;
    QTest::newRow("not a number") << QByteArray("[General]\nmaxChartMegabytes=lots\n") << 16 * megabyte;
}

void TestSharedSettings::maxChartBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, bytes);
    QVERIFY(rewrite(AppGroup::storePath(), file));
    QCOMPARE(sharedMaxChartBytes(*AppGroup::defaults()), bytes);
}

void TestSharedSettings::unitsPreferenceCases()
{
    QStringList raw, ids, labels;
    for (const UnitsPreference preference : UnitsPreference::allCases()) {
        raw << preference.rawValue();
        ids << preference.id();
        labels << preference.label();
    }
    // The order of allCases() is checked too. The raw values are what the settings file holds, so
    // changing one would make values already stored unreadable.
    QCOMPARE(raw, QStringList({u"automatic"_s, u"imperial"_s, u"metric"_s}));
    QCOMPARE(ids, raw);
    QCOMPARE(labels, QStringList({u"Automatic"_s, u"Imperial (F, mph)"_s, u"Metric (C, km/h)"_s}));
}

void TestSharedSettings::unitsPreferenceFromRawValue_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<std::optional<UnitsPreference>>("preference");

    QTest::newRow("automatic") << "automatic" << std::optional<UnitsPreference>(UnitsPreference::automatic);
    QTest::newRow("imperial") << "imperial" << std::optional<UnitsPreference>(UnitsPreference::imperial);
    QTest::newRow("metric") << "metric" << std::optional<UnitsPreference>(UnitsPreference::metric);
    // Matching is exact: a capital, the label in place of the raw value or a trailing blank gives
    // no preference, as the text is neither trimmed nor folded first.
    QTest::newRow("capitalised") << "Metric" << std::optional<UnitsPreference>();
    QTest::newRow("label instead of raw value") << "Automatic" << std::optional<UnitsPreference>();
    QTest::newRow("trailing blank") << "metric " << std::optional<UnitsPreference>();
    QTest::newRow("empty") << "" << std::optional<UnitsPreference>();
}

void TestSharedSettings::unitsPreferenceFromRawValue()
{
    QFETCH(QString, raw);
    QFETCH(std::optional<UnitsPreference>, preference);

    QCOMPARE(UnitsPreference::fromRawValue(raw), preference);
}

void TestSharedSettings::resolved_data()
{
    QTest::addColumn<UnitsPreference>("preference");
    QTest::addColumn<std::optional<Units>>("countryUnits"); // none: the site is in no country
    QTest::addColumn<Units>("units");

    using P = UnitsPreference;
    // Only the automatic preference looks at the country, and without one it settles on imperial.
    // The imperial and metric preferences give their own units whatever the country uses.
    QTest::newRow("automatic, no country") << P(P::automatic) << std::optional<Units>() << Units::imperial;
    QTest::newRow("automatic, metric country")
        << P(P::automatic) << std::optional(Units::metric) << Units::metric;
    QTest::newRow("automatic, imperial country")
        << P(P::automatic) << std::optional(Units::imperial) << Units::imperial;
    QTest::newRow("imperial, metric country")
        << P(P::imperial) << std::optional(Units::metric) << Units::imperial;
    QTest::newRow("imperial, no country") << P(P::imperial) << std::optional<Units>() << Units::imperial;
    QTest::newRow("metric, imperial country")
        << P(P::metric) << std::optional(Units::imperial) << Units::metric;
    QTest::newRow("metric, no country") << P(P::metric) << std::optional<Units>() << Units::metric;
}

void TestSharedSettings::resolved()
{
    QFETCH(UnitsPreference, preference);
    QFETCH(std::optional<Units>, countryUnits);
    QFETCH(Units, units);

    std::optional<Country> country;
    // The country exists only if the row names its units. Its name is a filler, since the result
    // is to depend on the units alone.
    if (countryUnits)
        country = Country{u"Somewhere"_s, *countryUnits, {}};
    QCOMPARE(preference.resolved(country), units);
}

// Runs the tests under a QCoreApplication, so there is an event loop for the file watcher but no
// display is needed.
QTEST_GUILESS_MAIN(TestSharedSettings)
#include "tst_sharedsettings.moc"
