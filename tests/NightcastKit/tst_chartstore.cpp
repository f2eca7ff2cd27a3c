#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "tests/support/NightcastTestSupport.h"
#include "tools/chart-server/ChartServer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

using FileStatus = struct stat;

// Warnings the store wrote while an instance lives, so a test can tell one from none or many.
class WarningLog
{
public:
    // Starts from an empty list, so lines caught by an earlier log are not counted again.
    WarningLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    // Puts the earlier handler back, so logs must end in the reverse order of their creation.
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Messages that do not match are dropped, not handed to the previous handler, so other output
    // stays invisible while a log lives.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && message.startsWith(u"Chart store"_s))
            s_lines.append(message);
    }
    // Static because a Qt message handler is a plain function with no object to write to. All
    // instances share the list, so only one should live at a time.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// The fixed default time lets a test call this twice and expect equal charts, as fileNames() does.
ChartImage chart(QSize size = QSize(300, 60),
                 QDateTime at = QDateTime(QDate(2025, 12, 19), QTime(22, 30), Qt::UTC))
{
    return ChartImage{pngBytes(size), at};
}

// Returns an empty array for a file that cannot be opened as well as for an empty one.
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

// A failed check returns from this helper only. The test is marked as failed, but its caller
// carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A PNG that does not compress below `bytes`: noise.
QByteArray noisePng(int side)
{
    QImage noise(side, side, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y * 31) % 256, (x + y * 13) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    return bytes;
}

// What lstat() says is at `path`, without following a link.
std::optional<FileStatus> statusAt(const QString& path)
{
    FileStatus status{};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

bool isRegularFile(const QString& path)
{
    const auto status = statusAt(path);
    return status && S_ISREG(status->st_mode);
}

// Every name in the folder, hidden ones and those that are no file included.
QStringList everything(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What an earlier version wrote: key, time, bytes and digest, and nothing of when it was written.
QByteArray firstFormatEntry(const QString& key, const ChartImage& chart)
{
    const qint64 ms = chart.fetchedAt.toMSecsSinceEpoch();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(key.toUtf8());
    hash.addData(QByteArray::number(ms));
    hash.addData(chart.data);
    QByteArray bytes = "NCSTORE1";
    QDataStream stream(&bytes, QIODevice::Append);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << key << ms << chart.data << hash.result();
    return bytes;
}

// What is planted at an entry's name instead of an entry.
enum class Planted
{
    linkToOutsideEntry,
    danglingLink,
    fifo,
    linkToDevZero,
    deviceNode,
    otherUsersEntry,
    folder,
};

} // namespace

Q_DECLARE_METATYPE(ChartStoreLimits)
Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(std::optional<Planted>)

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
    void whatIsNoEntryIsNeitherFollowedNorWaitedOn_data();
    void whatIsNoEntryIsNeitherFollowedNorWaitedOn();
    void folderAndEntriesAreTheUsersAlone();
    void aSiteLockIsHeldOnceAndIsTheUsersOwnFile_data();
    void aSiteLockIsHeldOnceAndIsTheUsersOwnFile();
    void longKeyCountsInTheBound();
    void entryOfTheFirstFormatStillReads();
    void boundsKeepTheNewest_data();
    void boundsKeepTheNewest();
    void quickWritesKeepTheLastWritten();
    void folderThatCannotBeWrittenWarnsOnce();
    void fullDiskKeepsTheOldEntry_data();
    void fullDiskKeepsTheOldEntry();
    void twoProcessesWritingOneSiteNeverTearIt();
    void keptFollowsTheSetting();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Valid only after init() has created the folder.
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
    // A site that was never stored reads as nothing, even though the folder holds another entry.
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
    // Taken after the write, and used as a difference, because the counter keeps running through
    // the whole process.
    const int before = Testing::chartDecodes();
    const auto back = ChartStore(m_dir->path()).read(u"Minneapolis"_s);
    // The check is the only decoding, and its image is what the read hands back.
    QCOMPARE(Testing::chartDecodes() - before, 1);
    QVERIFY(back);
    QCOMPARE(back->chart, stored);
    QCOMPARE(back->image.size(), QSize(320, 70));
    QCOMPARE(back->image.devicePixelRatio(), 1.0);
    // Decodes once more for comparison, which is harmless only because the count was checked
    // above.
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
    QTest::newRow("line break at the end") << u"Minneapolis\n"_s << true;
    QTest::newRow("carriage return at the end") << u"Minneapolis\r"_s << true;
    QTest::newRow("tab inside") << u"Minne\tapolis"_s << true;
    QTest::newRow("NUL inside") << QString::fromUtf16(u"Minne\0apolis", 12) << true;
}

void TestChartStore::fileNames()
{
    QFETCH(QString, key);
    QFETCH(bool, hashed);
    // A plain key stays readable, so "Site_12-b" becomes "k-Site_12-b.chart"; others become "h-"
    // and 64 hex digits. The prefixes keep the two groups apart, so a plain key that looks like a
    // hash cannot land on a hashed name.
    const QString name = ChartStore::fileName(key);
    if (hashed)
        QVERIFY2(QRegularExpression(u"^h-[0-9a-f]{64}\\.chart$"_s).match(name).hasMatch(), qPrintable(name));
    else
        QCOMPARE(name, u"k-"_s + key + u".chart"_s);

    // Whatever the key, its entry lands in the store's folder and comes back.
    QVERIFY(ChartStore(m_dir->path()).write(key, chart()));
    // Exactly one file may exist, which also rules out leftovers from writing and files in a place
    // the key chose.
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
    // The 64 KiB limit is far above the test chart, but below the 128 KiB that case 4 appends.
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
        // Flips a single bit and leaves the length as it was, so a check of the size alone would
        // not notice.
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
        // Written through the store, so the entry itself is well formed and only decoding can
        // reveal the problem. It also shows that write() does not inspect the image.
        QVERIFY(store.write(u"K"_s, {"These bytes are not an image.", chart().fetchedAt.addSecs(1)}));
        break;
    case 6:
        // In a PNG, width and height are two big-endian 32-bit numbers at offset 16, after the
        // 8-byte signature and the chunk's length and type. Each becomes 0xc350, which is 50000.
        // At four bytes a pixel, such an image would take 10 GB to decode.
        QVERIFY(store.write(u"K"_s,
                            {pngBytes(QSize(4, 4)).replace(16, 8, QByteArray::fromHex("0000c3500000c350")),
                             chart().fetchedAt.addSecs(1)}));
        break;
    }

    // Created after the damage is done, so the single warning expected below belongs to the read.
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
    // Sizes and the size bound count in entries of the smallest test chart; A is written first, E last.
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<double>("entriesThatFit");
    QTest::addColumn<QStringList>("kept");
    const QList<int> even{1, 1, 1, 1, 1};
    QTest::newRow("by count") << even << 3 << 10.0 << QStringList{u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("by size") << even << 64 << 2.5 << QStringList{u"D"_s, u"E"_s};
    QTest::newRow("both, the smaller wins") << even << 4 << 2.5 << QStringList{u"D"_s, u"E"_s};
    // Once a newer entry does not fit, no older one outlives it, however small.
    QTest::newRow("a large newer entry takes the older ones with it")
        << QList<int>{1, 1, 1, 3, 1} << 64 << 3.5 << QStringList{u"E"_s};
    QTest::newRow("a large newer entry that fits")
        << QList<int>{1, 1, 1, 3, 1} << 64 << 4.5 << QStringList{u"D"_s, u"E"_s};
}

void TestChartStore::boundsKeepTheNewest()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, maxEntries);
    QFETCH(double, entriesThatFit);
    QFETCH(QStringList, kept);
    const ChartImage small = chart(QSize(20, 10));
    QVERIFY(ChartStore(m_dir->path()).write(u"X"_s, small));
    const qint64 entrySize = QFileInfo(path(u"X"_s)).size();
    ChartStore(m_dir->path()).removeAll();

    ChartStore store(m_dir->path(), ChartStoreLimits{.maxEntries = maxEntries,
                                                     .maxBytes = qint64(entrySize * entriesThatFit)});
    // All with one chart time, written within the same moment: what orders them is the order of the
    // writes, and the file times, set the other way round, count for nothing.
    const QDateTime at = QDateTime::currentDateTimeUtc();
    const QStringList keys{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    for (int i = 0; i < keys.size(); ++i) {
        // Trailing bytes after the image's end are read past; they make the entry larger.
        const QByteArray data = small.data + QByteArray((sizes[i] - 1) * entrySize, 'x');
        QVERIFY(store.write(keys[i], {data, at}));
        QFile file(path(keys[i]));
        if (file.exists()) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(at.addSecs(-60 * i), QFileDevice::FileModificationTime));
        }
    }
    for (const QString& key : keys)
        QVERIFY2(QFile::exists(path(key)) == kept.contains(key), qPrintable(key));
    for (const QString& key : kept)
        QVERIFY2(store.read(key), qPrintable(key));
}

void TestChartStore::quickWritesKeepTheLastWritten()
{
    // Many more writes than the clock of a file's time tells apart.
    ChartStore store(m_dir->path());
    const ChartImage small = chart(QSize(20, 10));
    const int writes = store.limits().maxEntries + 6;
    for (int i = 0; i < writes; ++i)
        QVERIFY(store.write(u"s%1"_s.arg(i, 2, 10, QChar(u'0')), small));
    for (int i = 0; i < writes; ++i)
        QVERIFY2(QFile::exists(path(u"s%1"_s.arg(i, 2, 10, QChar(u'0')))) == (i >= 6),
                 qPrintable(QString::number(i)));
}

void TestChartStore::whatIsNoEntryIsNeitherFollowedNorWaitedOn_data()
{
    QTest::addColumn<Planted>("planted");
    QTest::newRow("link to an entry outside the store") << Planted::linkToOutsideEntry;
    QTest::newRow("link to nothing") << Planted::danglingLink;
    QTest::newRow("FIFO") << Planted::fifo;
    QTest::newRow("link to /dev/zero") << Planted::linkToDevZero;
    QTest::newRow("device node") << Planted::deviceNode;
    QTest::newRow("entry of another user") << Planted::otherUsersEntry;
    QTest::newRow("folder") << Planted::folder;
}

void TestChartStore::whatIsNoEntryIsNeitherFollowedNorWaitedOn()
{
    QFETCH(Planted, planted);
    const QString entry = path(u"K"_s);
    // A store entry elsewhere, as a link would show it: readable as this site's chart.
    const QTemporaryDir outside;
    QVERIFY(ChartStore(outside.path()).write(u"K"_s, chart()));
    const QString outsideEntry = QDir(outside.path()).filePath(ChartStore::fileName(u"K"_s));
    const QByteArray outsideBytes = readAll(outsideEntry);
    const QString nothing = QDir(outside.path()).filePath(u"nothing.chart"_s);
    const QByteArray name = QFile::encodeName(entry);
    switch (planted) {
    case Planted::linkToOutsideEntry:
        QVERIFY(QFile::link(outsideEntry, entry));
        break;
    case Planted::danglingLink:
        QVERIFY(QFile::link(nothing, entry));
        break;
    case Planted::fifo:
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
        break;
    case Planted::linkToDevZero:
        QVERIFY(QFile::link(u"/dev/zero"_s, entry));
        break;
    case Planted::deviceNode:
        if (mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("Making a device node needs CAP_MKNOD, which this process lacks.");
        break;
    case Planted::otherUsersEntry:
        QVERIFY(QFile::copy(outsideEntry, entry));
        if (chown(name.constData(), 65534, 65534) != 0)
            QSKIP("Giving a file to another user needs root.");
        break;
    case Planted::folder:
        QVERIFY(QDir().mkpath(entry));
        break;
    }

    ChartStore store(m_dir->path());
    QCOMPARE(chartOf(store.read(u"K"_s)), std::nullopt);
    // The next download stores the site in the store's own file, and nothing outside changes.
    const ChartImage newer = chart(QSize(400, 80), chart().fetchedAt.addSecs(3600));
    const bool written = store.write(u"K"_s, newer);
    QCOMPARE(readAll(outsideEntry), outsideBytes);
    QVERIFY(!QFile::exists(nothing));
    if (planted == Planted::folder) {
        QVERIFY(!written);
        QCOMPARE(everything(m_dir->path()), QStringList{ChartStore::fileName(u"K"_s)});
        return;
    }
    QVERIFY(written);
    QVERIFY(isRegularFile(entry));
    QCOMPARE(statusAt(entry)->st_uid, geteuid());
    QCOMPARE(chartOf(store.read(u"K"_s)), std::optional(newer));
}

void TestChartStore::aSiteLockIsHeldOnceAndIsTheUsersOwnFile_data()
{
    QTest::addColumn<std::optional<Planted>>("planted");
    QTest::newRow("nothing there yet") << std::optional<Planted>();
    QTest::newRow("link to a file outside the store") << std::optional(Planted::linkToOutsideEntry);
    QTest::newRow("link to nothing") << std::optional(Planted::danglingLink);
    QTest::newRow("FIFO") << std::optional(Planted::fifo);
    QTest::newRow("file of another user") << std::optional(Planted::otherUsersEntry);
    QTest::newRow("folder") << std::optional(Planted::folder);
}

void TestChartStore::aSiteLockIsHeldOnceAndIsTheUsersOwnFile()
{
    QFETCH(std::optional<Planted>, planted);
    ChartStore store(m_dir->path());
    const QString lock = QDir(m_dir->path()).filePath(ChartStore::lockName(u"K"_s));
    const QByteArray name = QFile::encodeName(lock);
    const QTemporaryDir outside;
    const QString outsideFile = QDir(outside.path()).filePath(u"file"_s);
    writeFile(outsideFile, "kept");
    const QString nothing = QDir(outside.path()).filePath(u"nothing"_s);
    QVERIFY(QDir().mkpath(m_dir->path()));
    if (planted == Planted::linkToOutsideEntry) {
        QVERIFY(QFile::link(outsideFile, lock));
    } else if (planted == Planted::danglingLink) {
        QVERIFY(QFile::link(nothing, lock));
    } else if (planted == Planted::fifo) {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (planted == Planted::otherUsersEntry) {
        writeFile(lock, "theirs");
        if (chown(name.constData(), 65534, 65534) != 0)
            QSKIP("Giving a file to another user needs root.");
    } else if (planted == Planted::folder) {
        QVERIFY(QDir().mkpath(lock));
    }

    ChartStore::LockAttempt first = store.tryLock(u"K"_s);
    QCOMPARE(readAll(outsideFile), QByteArray("kept"));
    QVERIFY(!QFile::exists(nothing));
    if (planted == Planted::folder) {
        // No lock to be had: the caller goes on without one rather than wait for good.
        QVERIFY(!first.lock.isHeld() && !first.busy);
        return;
    }
    QVERIFY(first.lock.isHeld());
    QVERIFY(isRegularFile(lock));
    QCOMPARE(statusAt(lock)->st_uid, geteuid());
    QCOMPARE(statusAt(lock)->st_mode & 07777, mode_t(0600));

    // Held once: another try (of this process or another store on the folder) finds it busy, and gets it
    // once it is let go. Entries and their pruning leave it alone.
    const ChartStore::LockAttempt second = ChartStore(m_dir->path()).tryLock(u"K"_s);
    QVERIFY(second.busy && !second.lock.isHeld());
    QVERIFY(store.tryLock(u"L"_s).lock.isHeld());
    QVERIFY(store.write(u"K"_s, chart()));
    QVERIFY(QFile::exists(lock));
    first.lock = ChartStore::SiteLock();
    QVERIFY(ChartStore(m_dir->path()).tryLock(u"K"_s).lock.isHeld());
}

void TestChartStore::folderAndEntriesAreTheUsersAlone()
{
    const auto others = [](const QString& path) { return statusAt(path)->st_mode & 077; };
    // A folder the store makes, and one an earlier version left with the default permissions.
    const QString made = QDir(m_dir->path()).filePath(u"made/charts"_s);
    const QString earlier = QDir(m_dir->path()).filePath(u"earlier"_s);
    QVERIFY(QDir().mkpath(earlier));
    QVERIFY(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther));
    for (const QString& folder : {made, earlier}) {
        QVERIFY(ChartStore(folder).write(u"K"_s, chart()));
        QCOMPARE(others(folder), 0u);
        QCOMPARE(others(QDir(folder).filePath(ChartStore::fileName(u"K"_s))), 0u);
    }
}

void TestChartStore::longKeyCountsInTheBound()
{
    // A chart of the largest size an entry may hold, under a key whose header outgrows any fixed allowance.
    const ChartStoreLimits limits{.maxEntryBytes = 64 * 1024};
    const QByteArray png = pngBytes(QSize(20, 10));
    const ChartImage largest{png + QByteArray(limits.maxEntryBytes - png.size(), 'x'), chart().fetchedAt};
    const QString key(3000, u'a');
    ChartStore store(m_dir->path(), limits);
    QVERIFY(store.write(key, largest));
    const WarningLog log;
    QCOMPARE(chartOf(store.read(key)), std::optional(largest));
    QCOMPARE(log.lines(), QStringList());
    // One byte more is never written.
    QVERIFY(!store.write(key, {largest.data + 'x', largest.fetchedAt.addSecs(1)}));
    QCOMPARE(chartOf(store.read(key)), std::optional(largest));
}

void TestChartStore::entryOfTheFirstFormatStillReads()
{
    const ChartImage old = chart();
    writeFile(path(u"Old"_s), firstFormatEntry(u"Old"_s, old));
    QCOMPARE(chartOf(ChartStore(m_dir->path()).read(u"Old"_s)), std::optional(old));
    // It was written before any entry of today's format, so it is the first to go.
    ChartStore store(m_dir->path(), ChartStoreLimits{.maxEntries = 1});
    QVERIFY(store.write(u"New"_s, chart(QSize(20, 10), old.fetchedAt.addDays(-1))));
    QVERIFY(!QFile::exists(path(u"Old"_s)));
    QVERIFY(store.read(u"New"_s));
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
    // Two failed writes and one failed read on the same folder add up to one warning.
    QCOMPARE(log.lines().size(), 1);

    // A folder without write permission, where permissions count.
    if (geteuid() != 0) {
        const QString readOnly = QDir(m_dir->path()).filePath(u"read-only"_s);
        QVERIFY(QDir().mkpath(readOnly));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        // This is a different folder, so it earns a warning of its own and the total becomes two.
        QVERIFY(!ChartStore(readOnly).write(u"K"_s, chart()));
        QCOMPARE(log.lines().size(), 2);
        // Gives write permission back, so the folder and anything in it can be removed with the
        // temporary one.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void TestChartStore::fullDiskKeepsTheOldEntry_data()
{
    // Qt's files hold writes below 16 KB in a buffer until they are flushed; larger ones go straight to
    // the file. Both must fail.
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("chart held in a buffer") << noisePng(40);
    QTest::newRow("chart written straight through") << noisePng(200);
}

void TestChartStore::fullDiskKeepsTheOldEntry()
{
    QFETCH(QByteArray, data);
    constexpr rlim_t limit = 1024;
    QVERIFY(data.size() > qsizetype(limit));
    ChartStore store(m_dir->path());
    const ChartImage small = chart(QSize(4, 2));
    QVERIFY(store.write(u"K"_s, small));
    const QByteArray before = readAll(path(u"K"_s));
    QVERIFY(before.size() < qsizetype(limit));

    // A file-size limit makes writes past it fail as a full disk would (EFBIG instead of ENOSPC), for
    // any user and without mounting anything. The signal it raises is ignored, as writes then fail.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = limit;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const WarningLog log;
    const bool written = store.write(u"K"_s, {data, small.fetchedAt.addSecs(60)});
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(readAll(path(u"K"_s)), before);
    QCOMPARE(chartOf(store.read(u"K"_s)), std::optional(small));
    // No half-written temporary file stays behind.
    QCOMPARE(everything(m_dir->path()), QStringList{ChartStore::fileName(u"K"_s)});
}

void TestChartStore::twoProcessesWritingOneSiteNeverTearIt()
{
    QList<std::shared_ptr<QProcess>> writers;
    for (int i = 0; i < 2; ++i) {
        // A QProcess cannot be copied, so the list holds shared pointers.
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
        // Finding nothing is fine while neither writer has finished its first entry; only
        // successful reads are counted.
        if (const auto entry = store.read(u"K"_s)) {
            QVERIFY(entry->chart.data.size() > 0);
            QVERIFY(!entry->image.isNull());
            ++reads;
        }
        // QProcess learns that its program has ended through the event loop. Without this call,
        // running() could stay true until the cap of 100000 reads.
        QCoreApplication::processEvents();
    }
    for (const auto& writer : writers) {
        // waitForFinished() is false for a process that has finished already.
        QVERIFY(writer->state() == QProcess::NotRunning || writer->waitForFinished(30000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }
    // Guards against passing without a test: if no read succeeded during the loop, nothing was
    // learned about torn entries.
    QVERIFY(reads > 0);
    QVERIFY(store.read(u"K"_s));
    // A torn entry would have been reported and removed.
    QCOMPARE(log.lines(), QStringList());
}

void TestChartStore::keptFollowsTheSetting()
{
    AppGroup::defaults()->clear();
    // With no setting stored, keeping charts is the default; kept() is empty only once the setting
    // is turned off.
    QVERIFY(ChartStore::kept());
    QCOMPARE(ChartStore::kept()->directory(), ChartStore::defaultDirectory());
    QVERIFY(ChartStore::defaultDirectory().endsWith(u"/nightcast-monitor/charts"_s));
    setSharedKeepOfflineCharts(*AppGroup::defaults(), false);
    QCOMPARE(ChartStore::kept().has_value(), false);
    setSharedKeepOfflineCharts(*AppGroup::defaults(), true);
    QVERIFY(ChartStore::kept());
}

// QImage reads and writes PNG without a GUI application, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestChartStore)
#include "tst_chartstore.moc"
