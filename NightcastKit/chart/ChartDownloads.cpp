#include "NightcastKit/chart/ChartDownloads.h"

#include "NightcastKit/network/Cancellation.h"

#include <QCoroSignal>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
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
    std::optional<ChartImage> chart;
    std::exception_ptr error;
    Signal finished;
};

// Downloads by manager, time-out and site. A download stays until the waiters it had when it ended have
// taken its outcome (a window whose timer fires in between joins that outcome instead of asking again), or
// leaves when its last waiter gives up.
QHash<QString, std::shared_ptr<Download>>& inFlight()
{
    thread_local QHash<QString, std::shared_ptr<Download>> downloads;
    return downloads;
}

thread_local int s_running = 0;

QString downloadId(const ChartService& service, const QString& key)
{
    // Services that differ in their limits do not share a download.
    return QString::number(quintptr(service.manager()), 16) + u'|' + QString::number(service.timeoutMs()) +
           u'|' + QString::number(service.maxBodyBytes()) + u'|' + key;
}

void forget(const QString& id, const std::shared_ptr<Download>& download)
{
    if (const auto it = inFlight().constFind(id); it != inFlight().cend() && *it == download)
        inFlight().remove(id);
}

QCoro::Task<> run(ChartService service, QString key, QString id, std::shared_ptr<Download> download)
{
    ++s_running;
    try {
        download->chart = co_await service.fetchChart(key, download->stop.get_token());
    } catch (...) {
        download->error = std::current_exception();
    }
    --s_running;
    download->done = true;
    if (download->waiters == 0)
        forget(id, download);
    emit download->finished.fired();
}

} // namespace

QCoro::Task<ChartImage> fetch(ChartService service, QString key, std::stop_token stop)
{
    if (stop.stop_requested())
        throw Cancelled();

    const QString id = downloadId(service, key);
    std::shared_ptr<Download> download = inFlight().value(id);
    if (!download) {
        download = std::make_shared<Download>();
        inFlight().insert(id, download);
        // Runs by itself up to its first suspension; it may even have ended when this returns.
        run(service, key, id, download);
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
    const ChartImage chart = *download->chart;
    co_return chart;
}

int running()
{
    return s_running;
}

} // namespace NightcastKit::ChartDownloads

#include "ChartDownloads.moc"
