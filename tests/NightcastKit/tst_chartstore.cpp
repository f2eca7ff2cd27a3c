#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "tests/support/NightcastTestSupport.h"
#include "tools/chart-server/ChartServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

// Warnings the store wrote while an instance lives, so a test can tell one from none or many.
class WarningLog
{
public:
    WarningLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && message.startsWith(u"Chart store"_s))
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

ChartImage chart(QSize size = QSize(300, 60),
                 QDateTime at = QDateTime(QDate(2025, 12, 19), QTime(22, 30), Qt::UTC))
{
    return ChartImage{pngBytes(size), at};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a read handed back, without the image it decoded.
std::optional<ChartImage> chartOf(const std::optional<StoredChart>& stored)
{
    return stored ? std::optional(stored->chart) : std::nullopt;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

Q_DECLARE_METATYPE(ChartStoreLimits)

class TestChartStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entryComesBackInANewStore();
    void readHandsBackTheImageItDecodedOnce();
    void fileNames_data();
    void fileNames();
    void damagedEntriesAreRemoved_data();
    void damagedEntriesAreRemoved();
    void boundsKeepTheNewest_data();
    void boundsKeepTheNewest();
    void folderThatCannotBeWrittenWarnsOnce();
    void fullDiskKeepsTheOldEntry();
    void twoProcessesWritingOneSiteNeverTearIt();
    void keptFollowsTheSetting();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& key) const { return QDir(m_dir->path()).filePath(ChartStore::fileName(key)); }
};

void TestChartStore::init()
{
    // A fresh folder per test: the store warns once per folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestChartStore::entryComesBackInANewStore()
{
    const ChartImage stored = chart();
    QVERIFY(ChartStore(m_dir->path()).write(u"Minneapolis"_s, stored));
    const auto back = ChartStore(m_dir->path()).read(u"Minneapolis"_s);
    QVERIFY(back);
    QCOMPARE(back->chart, stored);
    QCOMPARE(chartOf(ChartStore(m_dir->path()).read(u"Calgary"_s)), std::nullopt);

    // A newer chart replaces it.
    const ChartImage newer = chart(QSize(400, 80), stored.fetchedAt.addSecs(3600));
    QVERIFY(ChartStore(m_dir->path()).write(u"Minneapolis"_s, newer));
    QCOMPARE(chartOf(ChartStore(m_dir->path()).read(u"Minneapolis"_s)), std::optional(newer));
}

void TestChartStore::readHandsBackTheImageItDecodedOnce()
{
    const ChartImage stored = chart(QSize(320, 70));
    QVERIFY(ChartStore(m_dir->path()).write(u"Minneapolis"_s, stored));
    const int before = Testing::chartDecodes();
    const auto back = ChartStore(m_dir->path()).read(u"Minneapolis"_s);
    // The check is the only decoding, and its image is what the read hands back.
    QCOMPARE(Testing::chartDecodes() - before, 1);
    QVERIFY(back);
    QCOMPARE(back->chart, stored);
    QCOMPARE(back->image.size(), QSize(320, 70));
    QCOMPARE(back->image.devicePixelRatio(), 1.0);
    QCOMPARE(back->image, *decodeChartImage(stored.data));
}

void TestChartStore::fileNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("hashed");
    QTest::newRow("catalog key") << u"Minneapolis"_s << false;
    QTest::newRow("digits, dash and underscore") << u"Site_12-b"_s << false;
    QTest::newRow("parent folder") << u"../../.bashrc"_s << true;
    QTest::newRow("slash") << u"a/b"_s << true;
    QTest::newRow("hidden name") << u".hidden"_s << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("space") << u"New York"_s << true;
    QTest::newRow("not ASCII") << u"Zürich"_s << true;
    QTest::newRow("too long") << QString(65, u'a') << true;
}

void TestChartStore::fileNames()
{
    QFETCH(QString, key);
    QFETCH(bool, hashed);
    const QString name = ChartStore::fileName(key);
    if (hashed)
        QVERIFY2(QRegularExpression(u"^h-[0-9a-f]{64}\\.chart$"_s).match(name).hasMatch(), qPrintable(name));
    else
        QCOMPARE(name, u"k-"_s + key + u".chart"_s);

    // Whatever the key, its entry lands in the store's folder and comes back.
    QVERIFY(ChartStore(m_dir->path()).write(key, chart()));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{name});
    QCOMPARE(chartOf(ChartStore(m_dir->path()).read(key)), std::optional(chart()));
}

void TestChartStore::damagedEntriesAreRemoved_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("torn in half") << 0;
    QTest::newRow("one byte of the chart changed") << 1;
    QTest::newRow("not a stored chart") << 2;
    QTest::newRow("empty file") << 3;
    QTest::newRow("larger than an entry may be") << 4;
    QTest::newRow("stored bytes that are no image") << 5;
    QTest::newRow("image declaring 50000 x 50000") << 6;
}

void TestChartStore::damagedEntriesAreRemoved()
{
    QFETCH(int, damage);
    ChartStore store(m_dir->path(), ChartStoreLimits{.maxEntryBytes = 64 * 1024});
    const QString file = path(u"K"_s);
    QVERIFY(store.write(u"K"_s, chart()));
    const QByteArray good = readAll(file);

    switch (damage) {
    case 0:
        writeFile(file, good.left(good.size() / 2));
        break;
    case 1: {
        QByteArray bytes = good;
        bytes[bytes.size() - 80] = char(bytes[bytes.size() - 80] ^ 0x01);
        writeFile(file, bytes);
        break;
    }
    case 2:
        writeFile(file, "GIF89a and then some");
        break;
    case 3:
        writeFile(file, {});
        break;
    case 4:
        writeFile(file, good + QByteArray(128 * 1024, 'x'));
        break;
    case 5:
        QVERIFY(store.write(u"K"_s, {"These bytes are not an image.", chart().fetchedAt.addSecs(1)}));
        break;
    case 6:
        QVERIFY(store.write(u"K"_s,
                            {pngBytes(QSize(4, 4)).replace(16, 8, QByteArray::fromHex("0000c3500000c350")),
                             chart().fetchedAt.addSecs(1)}));
        break;
    }

    const WarningLog log;
    QCOMPARE(chartOf(store.read(u"K"_s)), std::nullopt);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(!QFile::exists(file));
    // The next download stores the site again as if nothing had happened.
    QVERIFY(store.write(u"K"_s, chart()));
    QCOMPARE(chartOf(store.read(u"K"_s)), std::optional(chart()));
}

void TestChartStore::boundsKeepTheNewest_data()
{
    // The size bound counts in entries of the test charts, which are all the same size.
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<int>("entriesThatFit");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("by count") << 3 << 10 << QStringList{u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("by size") << 64 << 2 << QStringList{u"D"_s, u"E"_s};
    QTest::newRow("both, the smaller wins") << 4 << 2 << QStringList{u"D"_s, u"E"_s};
}

void TestChartStore::boundsKeepTheNewest()
{
    QFETCH(int, maxEntries);
    QFETCH(int, entriesThatFit);
    QFETCH(QStringList, kept);
    const ChartImage small = chart(QSize(20, 10));
    QVERIFY(ChartStore(m_dir->path()).write(u"X"_s, small));
    const qint64 entrySize = QFileInfo(path(u"X"_s)).size();
    ChartStore(m_dir->path()).removeAll();

    ChartStore store(m_dir->path(), ChartStoreLimits{.maxEntries = maxEntries,
                                                     .maxBytes = entrySize * entriesThatFit + entrySize / 2});
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addDays(-1);
    const QStringList keys{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    for (int i = 0; i < keys.size(); ++i) {
        QVERIFY(store.write(keys[i], {small.data, oldest.addSecs(i)}));
        // Written within the same second; the file times say which is older.
        QFile file(path(keys[i]));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(oldest.addSecs(60 * i), QFileDevice::FileModificationTime));
    }
    // The bounds are applied after each write; one more write of the newest applies them to the times set.
    QVERIFY(store.write(u"E"_s, {small.data, oldest.addSecs(10)}));
    for (const QString& key : keys)
        QVERIFY2(store.read(key).has_value() == kept.contains(key), qPrintable(key));
}

void TestChartStore::folderThatCannotBeWrittenWarnsOnce()
{
    // A file where the folder should be stops the store even for root, which ignores permissions.
    const QString blocked = QDir(m_dir->path()).filePath(u"charts"_s);
    writeFile(blocked, "not a folder");
    ChartStore store(blocked);
    const WarningLog log;
    QVERIFY(!store.write(u"K"_s, chart()));
    QVERIFY(!store.write(u"L"_s, chart()));
    QCOMPARE(chartOf(store.read(u"K"_s)), std::nullopt);
    QCOMPARE(log.lines().size(), 1);

    // A folder without write permission, where permissions count.
    if (geteuid() != 0) {
        const QString readOnly = QDir(m_dir->path()).filePath(u"read-only"_s);
        QVERIFY(QDir().mkpath(readOnly));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!ChartStore(readOnly).write(u"K"_s, chart()));
        QCOMPARE(log.lines().size(), 2);
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void TestChartStore::fullDiskKeepsTheOldEntry()
{
    ChartStore store(m_dir->path());
    const ChartImage small = chart(QSize(20, 10));
    QVERIFY(store.write(u"K"_s, small));
    const QByteArray before = readAll(path(u"K"_s));

    // A file-size limit makes writes past it fail as a full disk would (EFBIG instead of ENOSPC), for
    // any user and without mounting anything. The signal it raises is ignored, as writes then fail.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const WarningLog log;
    // Noise, so the PNG does not compress below the limit.
    QImage noise(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y * 31) % 256, (x + y * 13) % 256));
    QByteArray large;
    {
        QBuffer buffer(&large);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "PNG");
    }
    QVERIFY(large.size() > 4096);
    const bool written = store.write(u"K"_s, {large, small.fetchedAt.addSecs(60)});
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(readAll(path(u"K"_s)), before);
    QCOMPARE(chartOf(store.read(u"K"_s)), std::optional(small));
    // No half-written temporary file stays behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{ChartStore::fileName(u"K"_s)});
}

void TestChartStore::twoProcessesWritingOneSiteNeverTearIt()
{
    QList<std::shared_ptr<QProcess>> writers;
    for (int i = 0; i < 2; ++i) {
        auto writer = std::make_shared<QProcess>();
        writer->start(QString::fromUtf8(NIGHTCAST_CHART_STORE_WRITER), {m_dir->path(), u"K"_s, u"300"_s});
        QVERIFY(writer->waitForStarted());
        writers.append(writer);
    }
    const WarningLog log;
    ChartStore store(m_dir->path());
    int reads = 0;
    // Read while both write, for as long as either runs (each is bounded by its count).
    const auto running = [&] {
        return std::any_of(writers.cbegin(), writers.cend(),
                           [](const auto& writer) { return writer->state() != QProcess::NotRunning; });
    };
    while (running() && reads < 100000) {
        if (const auto entry = store.read(u"K"_s)) {
            QVERIFY(entry->chart.data.size() > 0);
            QVERIFY(!entry->image.isNull());
            ++reads;
        }
        QCoreApplication::processEvents();
    }
    for (const auto& writer : writers) {
        // waitForFinished() is false for a process that has finished already.
        QVERIFY(writer->state() == QProcess::NotRunning || writer->waitForFinished(30000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }
    QVERIFY(reads > 0);
    QVERIFY(store.read(u"K"_s));
    // A torn entry would have been reported and removed.
    QCOMPARE(log.lines(), QStringList());
}

void TestChartStore::keptFollowsTheSetting()
{
    AppGroup::defaults()->clear();
    QVERIFY(ChartStore::kept());
    QCOMPARE(ChartStore::kept()->directory(), ChartStore::defaultDirectory());
    QVERIFY(ChartStore::defaultDirectory().endsWith(u"/nightcast-monitor/charts"_s));
    setSharedKeepOfflineCharts(*AppGroup::defaults(), false);
    QCOMPARE(ChartStore::kept().has_value(), false);
    setSharedKeepOfflineCharts(*AppGroup::defaults(), true);
    QVERIFY(ChartStore::kept());
}

QTEST_GUILESS_MAIN(TestChartStore)
#include "tst_chartstore.moc"
