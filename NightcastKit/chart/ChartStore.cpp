#include "NightcastKit/chart/ChartStore.h"

#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

using FileStatus = struct stat;

// Entries of the first format hold key, time, bytes and digest; the current one adds the moment the entry
// was written, which orders entries for pruning (file times are too coarse for that and anyone can set
// them).
const QByteArray firstMagic = "NCSTORE1";
const QByteArray magic = "NCSTORE2";
const QString suffix = u".chart"_s;
const QString lockSuffix = u".lock"_s;

// One warning per folder and kind of trouble, so a full disk does not fill the log with a line per chart.
void warnOnce(const QString& directory, const char* what, const QString& detail)
{
    static QMutex mutex;
    static QSet<QString> warned;
    const QMutexLocker lock(&mutex);
    const QString id = directory + u'\n' + QLatin1StringView(what);
    if (warned.contains(id))
        return;
    warned.insert(id);
    qWarning("Chart store %s: %s (%s); going on without it.", qPrintable(directory), what,
             qPrintable(detail));
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray digest(const QString& key, qint64 fetchedAtMs, std::optional<qint64> writtenAtNs,
                  const QByteArray& data)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(key.toUtf8());
    hash.addData(QByteArray::number(fetchedAtMs));
    if (writtenAtNs)
        hash.addData(QByteArray::number(*writtenAtNs));
    hash.addData(data);
    return hash.result();
}

QByteArray entryBytes(const QString& key, qint64 fetchedAtMs, qint64 writtenAtNs, const QByteArray& data)
{
    QByteArray bytes = magic;
    QDataStream stream(&bytes, QIODevice::Append);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << key << fetchedAtMs << writtenAtNs << data << digest(key, fetchedAtMs, writtenAtNs, data);
    return bytes;
}

// What an entry of `key` adds around the chart's bytes, so that the bound a read applies admits every
// entry a write makes, whatever the key's length.
qint64 headerBytes(const QString& key)
{
    return entryBytes(key, 0, 0, QByteArray()).size();
}

// The wall clock in nanoseconds, one more than the last value this process handed out when the clock has
// not moved on (or went back), so one process's writes are always in order.
qint64 nextWriteTime()
{
    static std::atomic<qint64> last{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 clock = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    qint64 previous = last.load();
    qint64 next = 0;
    do {
        next = std::max(clock, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

// A descriptor closed with its scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    // Closes it, with close()'s verdict: a write that failed late is reported here.
    bool reset()
    {
        const bool closed = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }

private:
    int m_fd;
};

// Opens an entry for reading without following a link and without waiting on a FIFO, a device or
// anything else that is not a file.
Descriptor openEntry(const QString& path)
{
    return Descriptor(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// Only a regular file of this user can be an entry: a link, FIFO or device planted in the folder is not.
bool isOwnFile(const FileStatus& status)
{
    return S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// Reads at most `limit` + 1 bytes: a file that grew after it was measured is noticed without reading on.
std::optional<QByteArray> readAtMost(int fd, qint64 limit)
{
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t step = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return std::nullopt;
        if (step == 0)
            break;
        total += step;
    }
    bytes.truncate(total);
    return bytes;
}

// The order of an entry for pruning: when it was written, read from its header alone; entries of the first
// format, which all predate the current one, go by their file's time; a header that does not read sorts
// as the oldest.
qint64 writeTime(int fd, const FileStatus& status)
{
    char head[12];
    if (::pread(fd, head, sizeof head, 0) != qint64(sizeof head))
        return std::numeric_limits<qint64>::min();
    const QByteArrayView start(head, 8);
    if (start == firstMagic)
        return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    if (start != magic)
        return std::numeric_limits<qint64>::min();
    // A null key is stored as a length of all ones and no characters.
    const quint32 keyBytes = qFromBigEndian<quint32>(head + 8);
    const qint64 offset = 12 + (keyBytes == 0xffffffffu ? 0 : qint64(keyBytes)) + 8;
    char written[8];
    if (offset + 8 > status.st_size || ::pread(fd, written, sizeof written, offset) != qint64(sizeof written))
        return std::numeric_limits<qint64>::min();
    return qFromBigEndian<qint64>(written);
}

// The last chart each process wrote per file, so windows and widgets that share one download write it
// once. Reads may run on workers side by side (an overview's cells), and a damaged entry they find is
// forgotten here too, hence the lock.
class LastWritten
{
public:
    static bool is(const QString& path, const QDateTime& at)
    {
        const QMutexLocker lock(&s_mutex);
        return s_written.value(path) == at;
    }
    static void set(const QString& path, const QDateTime& at)
    {
        const QMutexLocker lock(&s_mutex);
        s_written.insert(path, at);
    }
    static void forget(const QString& path)
    {
        const QMutexLocker lock(&s_mutex);
        s_written.remove(path);
    }

private:
    static inline QMutex s_mutex;
    static inline QHash<QString, QDateTime> s_written;
};

// How often this process emptied each store folder. A write compares it and renames its entry into place
// under the same lock as removeAll() empties the folder, so an entry is either there before the emptying
// (and removed by it) or not written at all.
class Emptyings
{
public:
    static QMutex& mutex() { return s_mutex; }
    // With mutex() held.
    static quint64 of(const QString& directory) { return s_counts.value(directory); }
    static void add(const QString& directory) { ++s_counts[directory]; }

private:
    static inline QMutex s_mutex;
    static inline QHash<QString, quint64> s_counts;
};

// Removes what is at `path` unless it is a folder; unlink() removes a link itself, never what it names.
void removeEntry(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
    LastWritten::forget(path);
}

bool isOwnFileAt(const QString& path)
{
    FileStatus status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && isOwnFile(status);
}

} // namespace

ChartStore::ChartStore(QString directory, ChartStoreLimits limits)
    : m_directory(std::move(directory))
    , m_limits(limits)
{}

QString ChartStore::defaultDirectory()
{
    // The generic cache folder, not the per-application one: the widget runs under another name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           u"/nightcast-monitor/charts"_s;
}

std::optional<ChartStore> ChartStore::kept()
{
    const auto store = AppGroup::defaults();
    store->sync();
    if (!sharedKeepOfflineCharts(*store))
        return std::nullopt;
    return ChartStore();
}

QString ChartStore::fileName(const QString& key)
{
    // Anchored at the very end: `$` would also match before a final line break.
    static const QRegularExpression safe(
        QRegularExpression::anchoredPattern(uR"([A-Za-z0-9][A-Za-z0-9_-]{0,63})"_s));
    if (safe.match(key).hasMatch())
        return u"k-"_s + key + suffix;
    return u"h-"_s +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           suffix;
}

std::optional<StoredChart> ChartStore::read(const QString& key) const
{
    const QString path = QDir(m_directory).filePath(fileName(key));
    const auto discard = [&](const char* why) -> std::optional<StoredChart> {
        qWarning("Chart store: removed the damaged entry %s (%s).", qPrintable(path), why);
        removeEntry(path);
        return std::nullopt;
    };

    // What is at the name is looked at before it is opened, so a device is never opened at all; the
    // descriptor is checked again, as the name may change hands in between.
    FileStatus status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    if (S_ISDIR(status.st_mode)) {
        warnOnce(m_directory, "found a folder where an entry belongs", path);
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode))
        return discard("a symbolic link, not a file");
    if (!isOwnFile(status))
        return discard(S_ISREG(status.st_mode) ? "not the user's own file" : "not a regular file");
    const Descriptor file = openEntry(path);
    if (!file.isValid() || ::fstat(file.get(), &status) != 0 || !isOwnFile(status))
        return std::nullopt;

    const qint64 bound = m_limits.maxEntryBytes + headerBytes(key);
    if (status.st_size > bound)
        return discard("too large");
    const std::optional<QByteArray> bytes = readAtMost(file.get(), status.st_size);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() > bound)
        return discard("too large");
    const bool first = bytes->startsWith(firstMagic);
    if (!first && !bytes->startsWith(magic))
        return discard("not a stored chart");

    QDataStream stream(bytes->sliced(magic.size()));
    stream.setVersion(QDataStream::Qt_6_4);
    QString storedKey;
    qint64 fetchedAtMs = 0;
    std::optional<qint64> writtenAtNs;
    QByteArray data;
    QByteArray storedDigest;
    stream >> storedKey >> fetchedAtMs;
    if (!first)
        stream >> writtenAtNs.emplace();
    stream >> data >> storedDigest;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return discard("incomplete");
    if (storedDigest != digest(storedKey, fetchedAtMs, writtenAtNs, data))
        return discard("its contents do not match their checksum");
    // A hashed name that belongs to another key is not this site's chart.
    if (storedKey != key)
        return std::nullopt;
    if (data.isEmpty() || data.size() > m_limits.maxEntryBytes)
        return discard("not a readable image");
    // The same checks as for a download: an entry that declares an enormous image is refused. The image
    // goes back with the bytes, so the caller does not decode them again.
    std::optional<QImage> image = decodeChartImage(data);
    if (!image)
        return discard("not a readable image");
    return StoredChart{ChartImage{std::move(data), QDateTime::fromMSecsSinceEpoch(fetchedAtMs, Qt::UTC)},
                       std::move(*image)};
}

std::optional<QDateTime> ChartStore::fetchedAt(const QString& key) const
{
    const QString path = QDir(m_directory).filePath(fileName(key));
    FileStatus status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !isOwnFile(status))
        return std::nullopt;
    const Descriptor file = openEntry(path);
    if (!file.isValid() || ::fstat(file.get(), &status) != 0 || !isOwnFile(status))
        return std::nullopt;
    char head[12];
    if (::pread(file.get(), head, sizeof head, 0) != qint64(sizeof head))
        return std::nullopt;
    const QByteArrayView start(head, 8);
    if (start != magic && start != firstMagic)
        return std::nullopt;
    // A null key is stored as a length of all ones and no characters.
    const quint32 keyBytes = qFromBigEndian<quint32>(head + 8);
    const qint64 offset = 12 + (keyBytes == 0xffffffffu ? 0 : qint64(keyBytes));
    char fetched[8];
    if (offset + 8 > status.st_size ||
        ::pread(file.get(), fetched, sizeof fetched, offset) != qint64(sizeof fetched))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qFromBigEndian<qint64>(fetched), Qt::UTC);
}

bool ChartStore::makeFolder() const
{
    const QByteArray folder = QFile::encodeName(m_directory);
    if (!QDir().mkpath(QFileInfo(m_directory).absolutePath()) ||
        (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)) {
        warnOnce(m_directory, "cannot create the folder", errnoText(errno));
        return false;
    }
    const Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FileStatus status{};
    if (!directory.isValid() || ::fstat(directory.get(), &status) != 0) {
        warnOnce(m_directory, "cannot create the folder", errnoText(errno));
        return false;
    }
    if (status.st_uid != geteuid()) {
        warnOnce(m_directory, "cannot use the folder", u"it belongs to another user"_s);
        return false;
    }
    // The charts say which sites the user watches: the folder is the user's alone, also one that an
    // earlier version made with the default permissions.
    if ((status.st_mode & 077) != 0 && ::fchmod(directory.get(), 0700) != 0) {
        warnOnce(m_directory, "cannot use the folder", errnoText(errno));
        return false;
    }
    return true;
}

bool ChartStore::write(const QString& key, const ChartImage& chart, std::optional<quint64> unlessEmptiedSince)
{
    if (chart.data.isEmpty() || chart.data.size() > m_limits.maxEntryBytes || !chart.fetchedAt.isValid())
        return false;
    const QString path = QDir(m_directory).filePath(fileName(key));
    if (LastWritten::is(path, chart.fetchedAt) && isOwnFileAt(path))
        return true;
    if (!makeFolder())
        return false;

    const QByteArray bytes =
        entryBytes(key, chart.fetchedAt.toMSecsSinceEpoch(), nextWriteTime(), chart.data);
    // A new file of the user's alone, renamed over the entry once all of it is on disk: rename() replaces
    // whatever is at the entry's name, a link included, and never writes through it. A write, flush or
    // close that fails leaves the old entry as it was.
    QByteArray temporary = QFile::encodeName(QDir(m_directory).filePath(u"."_s + fileName(key))) + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.isValid()) {
        warnOnce(m_directory, "cannot write", errnoText(errno));
        return false;
    }
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    const int writeError = errno;
    const bool closed = file.reset();
    const int closeError = errno;
    if (!written || !closed) {
        warnOnce(m_directory, "cannot write", errnoText(written ? closeError : writeError));
        ::unlink(temporary.constData());
        return false;
    }
    QMutexLocker emptying(&Emptyings::mutex());
    if (unlessEmptiedSince && Emptyings::of(m_directory) != *unlessEmptiedSince) {
        ::unlink(temporary.constData());
        return false;
    }
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        warnOnce(m_directory, "cannot write", errnoText(errno));
        ::unlink(temporary.constData());
        return false;
    }
    emptying.unlock();
    LastWritten::set(path, chart.fetchedAt);
    prune();
    return true;
}

void ChartStore::removeAll()
{
    const QMutexLocker emptying(&Emptyings::mutex());
    Emptyings::add(m_directory);
    const QDir dir(m_directory);
    // Entries, what a write that was cut off left behind, and the lock files, whose names tell the sites
    // too. A download that holds a lock meanwhile keeps it on the removed file; the next one makes a new one.
    const QStringList names =
        dir.entryList({u"*"_s + suffix, u".*"_s + suffix + u".*"_s, u"*"_s + lockSuffix},
                      QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names)
        removeEntry(dir.filePath(name));
}

quint64 ChartStore::emptyings() const
{
    const QMutexLocker emptying(&Emptyings::mutex());
    return Emptyings::of(m_directory);
}

QString ChartStore::lockName(const QString& key)
{
    QString name = fileName(key);
    name.chop(suffix.size());
    return name + lockSuffix;
}

ChartStore::SiteLock::SiteLock(SiteLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{}

ChartStore::SiteLock& ChartStore::SiteLock::operator=(SiteLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ChartStore::SiteLock::~SiteLock()
{
    // Closing the only descriptor of the open file releases its flock.
    if (m_fd >= 0)
        ::close(m_fd);
}

ChartStore::LockAttempt ChartStore::tryLock(const QString& key) const
{
    if (!makeFolder())
        return {};
    const QString path = QDir(m_directory).filePath(lockName(key));
    const QByteArray name = QFile::encodeName(path);
    // Two rounds: the first may find something planted at the name (a link, a FIFO, a device, another
    // user's file) and remove it; it is looked at before it is opened, so a device is never opened.
    for (int round = 0; round < 2; ++round) {
        FileStatus status{};
        const bool exists = ::lstat(name.constData(), &status) == 0;
        if (exists && S_ISDIR(status.st_mode)) {
            warnOnce(m_directory, "found a folder where a lock belongs", path);
            return {};
        }
        if (exists && !isOwnFile(status)) {
            ::unlink(name.constData());
            continue;
        }
        const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL);
        Descriptor file(::open(name.constData(), flags, 0600));
        if (!file.isValid()) {
            // Made or replaced by someone else in between: looked at again.
            if (errno == EEXIST || errno == ELOOP || errno == ENOENT)
                continue;
            warnOnce(m_directory, "cannot lock", errnoText(errno));
            return {};
        }
        if (::fstat(file.get(), &status) != 0 || !isOwnFile(status))
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return LockAttempt{SiteLock(), true};
            warnOnce(m_directory, "cannot lock", errnoText(errno));
            return {};
        }
        return LockAttempt{SiteLock(file.release()), false};
    }
    return {};
}

void ChartStore::prune() const
{
    struct Entry
    {
        QString path;
        qint64 writtenAt;
        qint64 bytes;
    };
    const QDir dir(m_directory);
    QList<Entry> entries;
    for (const QString& name : dir.entryList({u"*"_s + suffix}, QDir::Files | QDir::System)) {
        const QString path = dir.filePath(name);
        const Descriptor file = openEntry(path);
        if (!file.isValid() && errno == ELOOP) {
            removeEntry(path);
            continue;
        }
        FileStatus status{};
        if (!file.isValid() || ::fstat(file.get(), &status) != 0 || S_ISDIR(status.st_mode))
            continue;
        if (!isOwnFile(status)) {
            removeEntry(path);
            continue;
        }
        entries.append({path, writeTime(file.get(), status), status.st_size});
    }
    // Newest first; keep as many as both bounds allow, and none older than the first that does not fit.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.writtenAt != b.writtenAt ? a.writtenAt > b.writtenAt : a.path > b.path;
    });
    int kept = 0;
    qint64 bytes = 0;
    bool full = false;
    for (const Entry& entry : std::as_const(entries)) {
        full = full || kept >= m_limits.maxEntries || bytes + entry.bytes > m_limits.maxBytes;
        if (full) {
            removeEntry(entry.path);
            continue;
        }
        ++kept;
        bytes += entry.bytes;
    }
}

} // namespace NightcastKit
