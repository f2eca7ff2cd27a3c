#pragma once

#include "NightcastKit/chart/ChartService.h"

#include <QImage>
#include <QString>
#include <optional>

namespace NightcastKit {

// A chart as the store hands it back: its bytes and date, and the image that reading it decoded to check
// it (decodeChartImage: one point per pixel, under the reader's allocation limit), so that a caller shows
// it without decoding the same bytes again.
struct StoredChart
{
    ChartImage chart;
    QImage image;
};

// How much the store keeps: the entries written last win (by the time each entry holds, not its file's),
// and once either bound is passed every older entry goes. A chart larger than maxEntryBytes is never
// written, and an entry larger than such a chart with its header is never read.
struct ChartStoreLimits
{
    int maxEntries = 64;
    qint64 maxBytes = 32 * 1024 * 1024;
    qint64 maxEntryBytes = 8 * 1024 * 1024;
};

// The last downloaded chart of each site on disk, shared by the application and the widget, so a chart
// can be shown with its age while the service cannot be reached. What it hands back is never a download:
// callers show it, but do not cache it or count it as fresh.
//
// Every failure is the store's own business: a full disk, a folder that cannot be written or a damaged
// entry makes the store skip that step with one warning on standard error, and a damaged entry is
// removed. Writes replace an entry atomically, so two processes writing the same site never leave a torn
// file, and a write that fails leaves the old entry. Only regular files of the user count as entries: a
// link is never followed, and a FIFO or device is never waited on. Synchronous; charts are small. Reads
// are safe on any thread, several at once.
class ChartStore
{
public:
    // A site's download lock, held from the moment a process decides to download the site's chart until
    // that chart is stored, so that another process asking for the same site meanwhile waits and then takes
    // the stored chart instead of downloading it too. Released when it goes (or when its process ends).
    class SiteLock
    {
    public:
        SiteLock() = default;
        SiteLock(SiteLock&& other) noexcept;
        SiteLock& operator=(SiteLock&& other) noexcept;
        SiteLock(const SiteLock&) = delete;
        SiteLock& operator=(const SiteLock&) = delete;
        ~SiteLock();
        bool isHeld() const { return m_fd >= 0; }

    private:
        friend class ChartStore;
        explicit SiteLock(int fd)
            : m_fd(fd)
        {}
        int m_fd = -1;
    };
    // One try at a site's lock, without waiting: held, or busy (another download of the site holds it);
    // neither when the store cannot lock (then the caller downloads without it).
    struct LockAttempt
    {
        SiteLock lock;
        bool busy = false;
    };

    explicit ChartStore(QString directory = defaultDirectory(), ChartStoreLimits limits = {});

    // <XDG cache home>/nightcast-monitor/charts, the same folder for both processes.
    static QString defaultDirectory();
    // The store, when the user keeps charts for offline use (a shared setting, read afresh each call).
    static std::optional<ChartStore> kept();

    const QString& directory() const { return m_directory; }
    const ChartStoreLimits& limits() const { return m_limits; }

    // The file name of a site's entry: the key itself when it is a safe file name, else a hash of it, so
    // a key never becomes a path.
    static QString fileName(const QString& key);

    // The stored chart of a site, checked as a download is (size, an image that decodes), with the image
    // that check decoded; none when there is none or it is damaged (then it is removed).
    std::optional<StoredChart> read(const QString& key) const;
    // When the site's stored chart was fetched, from its entry's header alone (nothing is checked or
    // decoded, so read() may still refuse the entry); none when there is no entry of the user's.
    std::optional<QDateTime> fetchedAt(const QString& key) const;
    // Stores a chart that decoded; false when it could not be stored (the old entry then stays). The
    // same chart written again is not written twice. With `unlessEmptiedSince` (an earlier emptyings()),
    // nothing is written once this process has emptied the store after that: a chart whose download was
    // under way when the user had every chart removed does not come back on disk.
    bool write(const QString& key, const ChartImage& chart, std::optional<quint64> unlessEmptiedSince = {});
    // Removes every stored chart.
    void removeAll();
    // How often this process has emptied this store's folder (removeAll).
    quint64 emptyings() const;

    // Tries a site's download lock: an flock on "<entry name>.lock" in the folder, a regular file of the
    // user's (0600) opened without following a link; whatever else is at that name is removed first.
    // Locks are per open file, so two tries of one process exclude each other as two processes do.
    LockAttempt tryLock(const QString& key) const;
    // The name of a site's lock file in the folder.
    static QString lockName(const QString& key);

private:
    bool makeFolder() const;
    void prune() const;

    QString m_directory;
    ChartStoreLimits m_limits;
};

} // namespace NightcastKit
