#include "NightcastKit/chart/ChartDownloads.h"

#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/Cancellation.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace NightcastKit::ChartDownloads {

namespace {

class Signal : public QObject
{
    Q_OBJECT

signals:
    void fired();
};

struct Download
{
    std::stop_source stop;
    int waiters = 0;
    bool done = false;
    std::optional<SiteChart> chart;
    std::exception_ptr error;
    Signal finished;
};

// How often a download waiting for another process's lock on its site tries again, and how much longer
// than a whole transfer it waits before it downloads regardless (a holder that hangs holds no one up).
constexpr std::chrono::milliseconds lockRetry{20};
constexpr int lockGraceMs = 2000;

// Downloads by manager, time-out and site. A download stays until the waiters it had when it ended have
// taken its outcome (a window whose timer fires in between joins that outcome instead of asking again), or
// leaves when its last waiter gives up.
QHash<QString, std::shared_ptr<Download>>& inFlight()
{
    thread_local QHash<QString, std::shared_ptr<Download>> downloads;
    return downloads;
}

thread_local int s_running = 0;

// How a download takes the store into account: not at all (fetch), or as fetchSite does, with or without
// taking a current stored chart.
enum class Mode
{
    network,
    take,
    checked,
    reload,
};

QString downloadId(const ChartService& service, const QString& key, Mode mode,
                   const std::optional<ChartStore>& store)
{
    // Services that differ in their limits do not share a download, nor do downloads that treat the store
    // differently.
    return QString::number(quintptr(service.manager()), 16) + u'|' + QString::number(service.timeoutMs()) +
           u'|' + QString::number(service.maxBodyBytes()) + u'|' +
           // A caller that has looked at the store itself joins one that has not: both take what it brings.
           QString::number(int(mode == Mode::checked ? Mode::take : mode)) + u'|' +
           (store ? store->directory() : QString()) + u'|' + key;
}

// The store's chart of the site when it is current, read and decoded on a worker.
QCoro::Task<std::optional<SiteChart>> currentStored(ChartStore store, QString key,
                                                    std::optional<QDateTime> now)
{
    // The header tells the date without decoding: an entry of an earlier slot is not read any further.
    const QDateTime at = now.value_or(QDateTime::currentDateTimeUtc());
    const std::optional<QDateTime> fetchedAt = store.fetchedAt(key);
    if (!fetchedAt || !isCurrent(ChartImage{{}, *fetchedAt}, at))
        co_return std::nullopt;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    QFuture<std::optional<StoredChart>> reading =
        QtConcurrent::run([store = std::move(store), key] { return store.read(key); });
    std::optional<StoredChart> stored = co_await reading;
    if (!stored || !isCurrent(stored->chart, at))
        co_return std::nullopt;
    co_return SiteChart{std::move(stored->chart), std::move(stored->image)};
}

// What a site download brings, with the lock it holds until the chart is stored.
struct LockedChart
{
    SiteChart chart;
    std::shared_ptr<ChartStore::SiteLock> lock;
    bool downloaded = false;
};

QCoro::Task<LockedChart> siteChart(ChartService service, QString key, std::optional<ChartStore> store,
                                   StoredUse use, std::stop_token stop, std::optional<QDateTime> now)
{
    const bool reload = use == StoredUse::reload;
    if (store && use == StoredUse::take) {
        std::optional<SiteChart> stored = co_await currentStored(*store, key, now);
        if (stored)
            co_return LockedChart{std::move(*stored), {}, false};
    }
    auto lock = std::make_shared<ChartStore::SiteLock>();
    if (store) {
        const QDeadlineTimer deadline(service.timeoutMs() + lockGraceMs);
        for (;;) {
            ChartStore::LockAttempt attempt = store->tryLock(key);
            if (!attempt.busy) {
                *lock = std::move(attempt.lock);
                break;
            }
            if (deadline.hasExpired())
                break;
            co_await QCoro::sleepFor(lockRetry);
            if (stop.stop_requested())
                throw Cancelled();
        }
        // Another process may have stored the chart between the first look and the lock (it stores what
        // it brought before it lets go); a reload asked for a download of its own, and waited only so
        // that the two did not download at once.
        if (!reload) {
            std::optional<SiteChart> stored = co_await currentStored(*store, key, now);
            if (stored)
                co_return LockedChart{std::move(*stored), {}, false};
        }
    }
    if (stop.stop_requested())
        throw Cancelled();
    ChartImage chart = co_await service.fetchChart(key, stop);
    QFuture<QImage> decoding =
        QtConcurrent::run([data = chart.data] { return decodeChartImage(data).value_or(QImage()); });
    QImage image = co_await decoding;
    if (stop.stop_requested())
        throw Cancelled();
    co_return LockedChart{SiteChart{std::move(chart), std::move(image)}, std::move(lock), true};
}

void forget(const QString& id, const std::shared_ptr<Download>& download)
{
    if (const auto it = inFlight().constFind(id); it != inFlight().cend() && *it == download)
        inFlight().remove(id);
}

QCoro::Task<> run(ChartService service, QString key, Mode mode, std::optional<ChartStore> store,
                  std::optional<QDateTime> now, QString id, std::shared_ptr<Download> download)
{
    ++s_running;
    // The user may have every chart removed while this runs: what it brings is then not stored.
    const std::optional<quint64> emptyings = store ? std::optional(store->emptyings()) : std::nullopt;
    LockedChart locked;
    try {
        if (mode == Mode::network)
            locked.chart.chart = co_await service.fetchChart(key, download->stop.get_token());
        else
            locked = co_await siteChart(service, key, store, StoredUse(int(mode) - 1),
                                        download->stop.get_token(), now);
        download->chart = locked.chart;
    } catch (...) {
        download->error = std::current_exception();
    }
    --s_running;
    download->done = true;
    if (download->waiters == 0)
        forget(id, download);
    emit download->finished.fired();

    // After the hand-over, so that nothing is written between the answer and its first showing; the
    // lock goes once the chart is on disk, where the other process's next look finds it.
    if (store && locked.downloaded && !locked.chart.image.isNull()) {
        QThreadPool::globalInstance()->start([store = std::move(*store), key, chart = locked.chart.chart,
                                              lock = locked.lock, emptyings]() mutable {
            store.write(key, chart, emptyings);
            lock.reset();
        });
    }
}

QCoro::Task<SiteChart> join(ChartService service, QString key, Mode mode, std::optional<ChartStore> store,
                            std::stop_token stop, std::optional<QDateTime> now = {})
{
    if (stop.stop_requested())
        throw Cancelled();

    const QString id = downloadId(service, key, mode, store);
    std::shared_ptr<Download> download = inFlight().value(id);
    if (!download) {
        download = std::make_shared<Download>();
        inFlight().insert(id, download);
        // Runs by itself up to its first suspension; it may even have ended when this returns.
        run(service, key, mode, store, now, id, download);
    }

    ++download->waiters;
    bool left = false;
    if (!download->done) {
        // Each waiter wakes on the download's end or on its own stop, whichever comes first. A stop takes
        // the waiter off the download at once, so a request for the site made right after it (a reload)
        // starts afresh instead of joining a transfer that is about to be aborted; the wake-up itself is
        // queued, so that no waiter resumes inside its caller's stop request.
        Signal wake;
        QObject::connect(&download->finished, &Signal::fired, &wake, &Signal::fired);
        const std::stop_callback leaveOnStop(stop, [&wake, &left, &download, &id] {
            left = true;
            if (--download->waiters == 0) {
                forget(id, download);
                download->stop.request_stop();
            }
            QMetaObject::invokeMethod(
                &wake, [&wake] { emit wake.fired(); }, Qt::QueuedConnection);
        });
        co_await qCoro(&wake, &Signal::fired);
    }
    if (!left && --download->waiters == 0)
        forget(id, download);
    if (left || stop.stop_requested())
        throw Cancelled();
    if (download->error)
        std::rethrow_exception(download->error);
    // A copy: QCoro moves from a non-const lvalue given to co_return, which would empty the chart for the
    // waiters still to come.
    const SiteChart chart = *download->chart;
    co_return chart;
}

} // namespace

bool isCurrent(const ChartImage& stored, const QDateTime& now)
{
    return stored.fetchedAt.isValid() && stored.fetchedAt <= now.addSecs(60) &&
           Starvault::cacheBustValue(stored.fetchedAt) == Starvault::cacheBustValue(now);
}

QCoro::Task<ChartImage> fetch(ChartService service, QString key, std::stop_token stop)
{
    const SiteChart chart =
        co_await join(std::move(service), std::move(key), Mode::network, std::nullopt, std::move(stop));
    co_return chart.chart;
}

QCoro::Task<SiteChart> fetchSite(ChartService service, QString key, std::optional<ChartStore> store,
                                 StoredUse use, std::stop_token stop, std::optional<QDateTime> now)
{
    co_return co_await join(std::move(service), std::move(key), Mode(int(use) + 1), std::move(store),
                            std::move(stop), std::move(now));
}

int running()
{
    return s_running;
}

} // namespace NightcastKit::ChartDownloads

#include "ChartDownloads.moc"
