/*
 * Checks how widget instances are written to a settings file and read back: complete round trips,
 * replacement of an older record, and tolerance of damaged or oversized ones. Tests either save
 * through one WidgetInstanceStore and load through another, or write the settings text by hand and
 * load that. The temporary directory is shared, so widgets.conf is removed before each test.
 */
#include "NightcastMonitorWidget/WidgetInstanceStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastMonitorWidget;
using namespace Qt::StringLiterals;

class TestWidgetInstanceStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newWidgetHasNoSiteAndShowsTheKey();
    void instancesComeBackAfterRebuilding();
    void savingReplacesTheWholeRecord();
    void unreadableRecordsAreDroppedOrDefaulted();
    void ownStoreIsTheWidgetsOwnSettings();
    void storedCountIsBounded_data();
    void storedCountIsBounded();

private:
    QString storePath() const { return m_dir.filePath(u"widgets.conf"_s); }

    QTemporaryDir m_dir;
};

void TestWidgetInstanceStore::init()
{
    QFile::remove(storePath());
}

// A new instance has no site, no position and a visible key. Two instances are made because the id
// has to differ each time, not merely be filled in.
void TestWidgetInstanceStore::newWidgetHasNoSiteAndShowsTheKey()
{
    const WidgetInstance first = WidgetInstanceStore::makeInstance();
    const WidgetInstance second = WidgetInstanceStore::makeInstance();
    QVERIFY(!first.configuration.site);
    QVERIFY(first.configuration.showKey);
    QVERIFY(!first.position);
    QVERIFY(!first.id.isEmpty());
    QVERIFY(first.id != second.id);
}

void TestWidgetInstanceStore::instancesComeBackAfterRebuilding()
{
    WidgetInstance a = WidgetInstanceStore::makeInstance();
    WidgetInstance b = WidgetInstanceStore::makeInstance();
    b.configuration = {SiteEntity{u"Paris"_s, u"Paris, Île-de-France"_s}, false};
    // A negative coordinate has to survive, as a desktop can extend to the left of the primary
    // screen.
    b.position = QPoint(-40, 1200);
    WidgetInstance c = WidgetInstanceStore::makeInstance();
    // Name and key are the same here, which is also what loading yields for a record that has a
    // key but no name.
    c.configuration.site = SiteEntity{u"GoneKey"_s, u"GoneKey"_s};
    // The origin is a real position and must not come back as "no position", which is what a has.
    c.position = QPoint(0, 0);
    {
        // The inner scope destroys this store before the next one is built, so the data has to
        // have left the object.
        WidgetInstanceStore store(storePath());
        store.save({a, b, c});
    }
    const WidgetInstanceStore rebuilt(storePath());
    const QList<WidgetInstance> loaded = rebuilt.load();
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(loaded.at(0), a);
    QCOMPARE(loaded.at(1), b);
    QCOMPARE(loaded.at(2), c);
}

void TestWidgetInstanceStore::savingReplacesTheWholeRecord()
{
    WidgetInstanceStore store(storePath());
    WidgetInstance a = WidgetInstanceStore::makeInstance();
    a.configuration.site = SiteEntity{u"Paris"_s, u"Paris, Île-de-France"_s};
    a.position = QPoint(5, 6);
    const WidgetInstance b = WidgetInstanceStore::makeInstance();
    store.save({a, b});
    // a loses its site and position; b goes.
    a.configuration.site.reset();
    a.position.reset();
    // The old site and position of entry 1 and the whole of entry 2 must go. If keys were only
    // overwritten, a would come back with Paris and (5, 6).
    store.save({a});
    QCOMPARE(WidgetInstanceStore(storePath()).load(), QList<WidgetInstance>{a});
    store.save({});
    QVERIFY(WidgetInstanceStore(storePath()).load().isEmpty());
}

void TestWidgetInstanceStore::unreadableRecordsAreDroppedOrDefaulted()
{
    QFile file(storePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // This is the layout of a QSettings array: a size, then entries numbered from 1. Each doubled
    // backslash is a single one in the file. A position needs both numbers, so entry 1 with only x
    // and entry 4 with x=ten get none, and an unreadable showKey falls back to true.
    file.write("[instances]\n"
               "size=6\n"
               "1\\id=first\n"
               "1\\showKey=perhaps\n"
               "1\\x=12\n"
               "2\\siteKey=Paris\n" // no id: cannot be told apart, dropped
               "3\\id=first\n"      // the same widget again: dropped
               "4\\id=second\n"
               "4\\siteKey=Lyon\n" // no name: the key stands in
               "4\\showKey=false\n"
               "4\\x=ten\n"
               "4\\y=20\n"
               "5\\id=third\n"
               "5\\siteKey=\n" // empty key: the default site
               "5\\siteName=Somewhere\n"
               "5\\x=-3\n"
               "5\\y=-4\n"
               "6\\id=fourth\n"
               "6\\showKey=true\n");
    file.close();

    const QList<WidgetInstance> loaded = WidgetInstanceStore(storePath()).load();
    // Four of the six entries remain, in file order: 2 has no id and 3 repeats the id of 1.
    const QList<WidgetInstance> expected{
        {u"first"_s, {std::nullopt, true}, std::nullopt},
        {u"second"_s, {SiteEntity{u"Lyon"_s, u"Lyon"_s}, false}, std::nullopt},
        {u"third"_s, {std::nullopt, true}, QPoint(-3, -4)},
        {u"fourth"_s, {std::nullopt, true}, std::nullopt},
    };
    QCOMPARE(loaded, expected);
}

void TestWidgetInstanceStore::ownStoreIsTheWidgetsOwnSettings()
{
    WidgetInstance instance = WidgetInstanceStore::makeInstance();
    instance.position = QPoint(7, 8);
    {
        // Built without a path, so it uses the program's own settings instead of the temporary
        // file.
        WidgetInstanceStore store;
        store.save({instance});
    }
    const QSettings own(u"larkspur"_s, u"NightcastMonitorWidget"_s);
    QVERIFY(own.fileName().endsWith(u"larkspur/NightcastMonitorWidget.conf"_s));
    QCOMPARE(WidgetInstanceStore().load(), QList<WidgetInstance>{instance});
    // init() removes only the temporary file, so this test has to empty the record it wrote
    // elsewhere.
    WidgetInstanceStore().save({});
}

void TestWidgetInstanceStore::storedCountIsBounded_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<bool>("warns");

    QTest::newRow("two") << QByteArray("2") << 2 << false;
    // Fits in a signed 32-bit integer, so it is read as a number and then limited, with a warning.
    QTest::newRow("two thousand million")
        << QByteArray("2000000000") << WidgetInstanceStore::maxInstances << true;
    // 4294967298 is 2 to the power of 32 plus 2. Cut to 32 bits it would become 2 and load two
    // widgets; it has to count as unreadable and load none.
    QTest::newRow("past 32 bits, not cut to 2") << QByteArray("4294967298") << 0 << false;
    QTest::newRow("not a number") << QByteArray("lots") << 0 << false;
}

void TestWidgetInstanceStore::storedCountIsBounded()
{
    QFETCH(QByteArray, size);
    QFETCH(int, loaded);
    QFETCH(bool, warns);

    // The file holds one entry more than the limit, so a count that is too large is stopped by the
    // limit and not by the end of the data. The last id loaded is then w32, and w2 in the row for
    // two.
    QByteArray record = "[instances]\nsize=" + size + "\n";
    for (int i = 1; i <= WidgetInstanceStore::maxInstances + 1; ++i)
        record += QByteArray::number(i) + "\\id=w" + QByteArray::number(i) + "\n";
    // A file per row: QSettings would take a rewrite of the same size within a second for the old file.
    const QString path = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + u".conf"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(record);
    file.close();

    // Has to be set up before the load. Qt Test also fails the test if the announced message never
    // comes.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg,
                             "The widget record lists 2000000000 widgets; restoring the first 32");
    const QList<WidgetInstance> instances = WidgetInstanceStore(path).load();
    QCOMPARE(instances.size(), loaded);
    // last() must not be called on an empty list, which is what the two unreadable counts give.
    if (loaded > 0)
        QCOMPARE(instances.last().id, u"w"_s + QString::number(loaded));
}

// The store needs no windows, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestWidgetInstanceStore)
#include "tst_widgetinstancestore.moc"
