#include "NightcastKit/chart/ChartStore.h"

#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

const QByteArray magic = "NCSTORE1";
const QString suffix = u".chart"_s;
// Room for the header around the chart bytes: magic, key, date, lengths and the digest.
constexpr qint64 headerAllowance = 4096;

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

QByteArray digest(const QString& key, qint64 fetchedAtMs, const QByteArray& data)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(key.toUtf8());
    hash.addData(QByteArray::number(fetchedAtMs));
    hash.addData(data);
    return hash.result();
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
    static const QRegularExpression safe(uR"(^[A-Za-z0-9][A-Za-z0-9_-]{0,63}$)"_s);
    if (safe.match(key).hasMatch())
        return u"k-"_s + key + suffix;
    return u"h-"_s +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           suffix;
}

std::optional<StoredChart> ChartStore::read(const QString& key) const
{
    const QString path = QDir(m_directory).filePath(fileName(key));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    const auto discard = [&](const char* why) -> std::optional<StoredChart> {
        qWarning("Chart store: removed the damaged entry %s (%s).", qPrintable(path), why);
        file.close();
        QFile::remove(path);
        LastWritten::forget(path);
        return std::nullopt;
    };

    if (file.size() > m_limits.maxEntryBytes + headerAllowance)
        return discard("too large");
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith(magic))
        return discard("not a stored chart");

    QDataStream stream(bytes.sliced(magic.size()));
    stream.setVersion(QDataStream::Qt_6_4);
    QString storedKey;
    qint64 fetchedAtMs = 0;
    QByteArray data;
    QByteArray storedDigest;
    stream >> storedKey >> fetchedAtMs >> data >> storedDigest;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return discard("incomplete");
    if (storedDigest != digest(storedKey, fetchedAtMs, data))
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

bool ChartStore::write(const QString& key, const ChartImage& chart)
{
    if (chart.data.isEmpty() || chart.data.size() > m_limits.maxEntryBytes || !chart.fetchedAt.isValid())
        return false;
    const QString path = QDir(m_directory).filePath(fileName(key));
    if (LastWritten::is(path, chart.fetchedAt) && QFile::exists(path))
        return true;

    if (!QDir().mkpath(m_directory)) {
        warnOnce(m_directory, "cannot create the folder", {});
        return false;
    }
    const qint64 fetchedAtMs = chart.fetchedAt.toMSecsSinceEpoch();
    QByteArray bytes = magic;
    {
        QDataStream stream(&bytes, QIODevice::Append);
        stream.setVersion(QDataStream::Qt_6_4);
        stream << key << fetchedAtMs << chart.data << digest(key, fetchedAtMs, chart.data);
    }
    // The new entry replaces the old one in one rename, or not at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        warnOnce(m_directory, "cannot write", file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        warnOnce(m_directory, "cannot write", file.errorString());
        file.cancelWriting();
        return false;
    }
    LastWritten::set(path, chart.fetchedAt);
    prune();
    return true;
}

void ChartStore::removeAll()
{
    QDir dir(m_directory);
    const QStringList files = dir.entryList({u"*"_s + suffix}, QDir::Files);
    for (const QString& name : files) {
        dir.remove(name);
        LastWritten::forget(dir.filePath(name));
    }
}

void ChartStore::prune() const
{
    QDir dir(m_directory);
    QFileInfoList entries = dir.entryInfoList({u"*"_s + suffix}, QDir::Files, QDir::Time);
    // Newest first; keep as many as both bounds allow.
    int kept = 0;
    qint64 bytes = 0;
    for (const QFileInfo& entry : std::as_const(entries)) {
        if (kept < m_limits.maxEntries && bytes + entry.size() <= m_limits.maxBytes) {
            ++kept;
            bytes += entry.size();
            continue;
        }
        QFile::remove(entry.filePath());
        LastWritten::forget(entry.filePath());
    }
}

} // namespace NightcastKit
