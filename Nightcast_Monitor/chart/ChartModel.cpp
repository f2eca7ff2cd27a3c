#include "Nightcast_Monitor/chart/ChartModel.h"

#include "NightcastKit/chart/ChartDownloads.h"
#include "NightcastKit/chart/ChartRefresh.h"
#include "NightcastKit/chart/ChartRetry.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/AppSettings.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/RememberedChartSize.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using NightcastKit::ChartImage;

namespace NightcastMonitor {

namespace {

NightcastKit::ChartService sharedService()
{
    return NightcastKit::ChartService(NightcastKit::Network::sharedAccessManager(),
                                      NightcastKit::ChartService::defaultTimeoutMs,
                                      NightcastKit::sharedMaxChartBytes(*NightcastKit::AppGroup::defaults()));
}

// A download as a load step takes it: the chart with its image decoded off the GUI thread, or the failure's
// text; neither when it was stopped.
struct FetchOutcome
{
    std::optional<ChartImage> chart;
    QImage image;
    std::optional<QString> failure;
};

QCoro::Task<FetchOutcome> fetchOutcome(NightcastKit::ChartService service, QString key,
                                       NightcastKit::ChartDownloads::StoredUse use, std::stop_token stop,
                                       std::optional<QDateTime> now = {})
{
    FetchOutcome outcome;
    try {
        NightcastKit::ChartDownloads::SiteChart fetched = co_await NightcastKit::ChartDownloads::fetchSite(
            service, key, NightcastKit::ChartStore::kept(), use, stop, now);
        outcome.chart = std::move(fetched.chart);
        outcome.image = std::move(fetched.image);
    } catch (const NightcastKit::Cancelled&) {
    } catch (const NightcastKit::ChartError& error) {
        outcome.failure = error.description();
    } catch (const NightcastKit::TransportError& error) {
        outcome.failure = error.description();
    }
    co_return outcome;
}

// Wakes the loads that wait for the early download, on the GUI thread.
class EarlyDownloadEnd : public QObject
{
    Q_OBJECT

signals:
    void ended();
};

EarlyDownloadEnd& earlyDownloadEnd()
{
    // Made by downloadEarly() on the GUI thread, and never deleted: a load may still wait on it while the
    // application object goes.
    static EarlyDownloadEnd* const end = new EarlyDownloadEnd;
    return *end;
}

struct EarlyDownload
{
    QString key;
    // Requested on the download's own thread only, through `context`: the transfer is aborted from there.
    std::shared_ptr<std::stop_source> stop = std::make_shared<std::stop_source>();
    // Lives on the download's thread, which runs until this record has taken the outcome.
    QObject* context = nullptr;
    QThread* thread = nullptr;
    // Set on the download's thread once it has handed over and nothing of it runs there any more.
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    bool running = true;
    bool taken = false; // a load of the site came for it; what it brings goes to the loads that came then
    // What it brought, filled in when it ends; shared with the loads waiting for it, and none after a stop.
    std::shared_ptr<std::optional<FetchOutcome>> outcome = std::make_shared<std::optional<FetchOutcome>>();
    QDeadlineTimer usableUntil;
};

// Long enough for the windows to be built and shown, short enough that no later load mistakes it for
// a refresh of its own.
constexpr int earlyOutcomeLifetimeMs = 60 * 1000;

// There is one slot for the whole process, so only one early download exists at a time.
std::optional<EarlyDownload>& earlyDownload()
{
    static std::optional<EarlyDownload> download;
    return download;
}

// Threads of early downloads that may still be ending; joined before the application object goes, so that
// none outlives what it uses.
QList<QPointer<QThread>>& earlyThreads()
{
    static QList<QPointer<QThread>> threads;
    return threads;
}

// How long the early download's thread is given to end at exit, and how often and how long it looks for
// its download's steps to have ended after the hand-over.
constexpr int earlyThreadEndMs = 5000;
constexpr int earlyDrainStepMs = 10;
constexpr int earlyDrainChecks = 400;

void joinEarlyThreads()
{
    // A download still running is stopped first, and given a moment to end on its thread, where its
    // steps run, before the thread is ended.
    if (std::optional<EarlyDownload>& early = earlyDownload(); early && early->running && early->context) {
        QMetaObject::invokeMethod(
            early->context, [stop = early->stop] { stop->request_stop(); }, Qt::QueuedConnection);
        const QDeadlineTimer deadline(earlyThreadEndMs);
        while (!early->ended->load() && !deadline.hasExpired())
            QThread::msleep(earlyDrainStepMs);
    }
    for (const QPointer<QThread>& thread : std::as_const(earlyThreads())) {
        if (!thread)
            continue;
        thread->quit();
        thread->wait();
        delete thread.data();
    }
    earlyThreads().clear();
}

// On the GUI thread, once the download's thread has handed over what it brought.
void endEarlyDownload(FetchOutcome outcome, bool stopped)
{
    std::optional<EarlyDownload>& early = earlyDownload();
    early->running = false;
    if (!stopped && (outcome.chart || outcome.failure)) {
        *early->outcome = std::move(outcome);
        early->usableUntil = QDeadlineTimer(earlyOutcomeLifetimeMs);
    }
    // The loads that came while it ran hold the outcome themselves; no later one takes it again.
    if (early->taken)
        early->outcome = std::make_shared<std::optional<FetchOutcome>>();
    early->context = nullptr;
    early->thread->quit();
    emit earlyDownloadEnd().ended();
}

// On the early download's thread: the download through that thread's own network manager, with its image
// decoded off the GUI thread too, then handed to the GUI thread.
QCoro::Task<> runEarlyDownload(QString key, std::shared_ptr<std::stop_source> stop,
                               std::shared_ptr<std::atomic<bool>> ended)
{
    FetchOutcome outcome = co_await fetchOutcome(
        sharedService(), key, NightcastKit::ChartDownloads::StoredUse::take, stop->get_token());
    // A stop ends the wait for the download at once, while the download's own steps (an abort, a wait for
    // the site's lock) end on this thread a moment later: the hand-over, after which the GUI thread ends
    // this thread, waits for them, so that none of them is left suspended when it goes. Without a stop
    // they have ended already.
    for (int check = 0; NightcastKit::ChartDownloads::running() > 0 && check < earlyDrainChecks; ++check)
        co_await QCoro::sleepFor(std::chrono::milliseconds(earlyDrainStepMs));
    QMetaObject::invokeMethod(
        &earlyDownloadEnd(),
        [outcome = std::move(outcome), stopped = stop->stop_requested()]() mutable {
            endEarlyDownload(std::move(outcome), stopped);
        },
        Qt::QueuedConnection);
    ended->store(true);
}

// What a load of the early download's site gets from it: the outcome it brought when it has ended (for the
// first such load only), or, while it runs, the outcome it will bring.
struct EarlyTake
{
    std::optional<FetchOutcome> outcome;
    std::shared_ptr<std::optional<FetchOutcome>> awaited;
};

// Waits for the early download to end; none when `stop` came first or it brought nothing (it was
// stopped itself).
QCoro::Task<std::optional<FetchOutcome>>
awaitEarlyDownload(std::shared_ptr<std::optional<FetchOutcome>> awaited, std::stop_token stop)
{
    if (stop.stop_requested())
        co_return std::nullopt;
    if (ChartModel::isEarlyDownloadRunning()) {
        // The wake-up on a stop is queued, so that no load resumes inside its caller's stop request.
        EarlyDownloadEnd wake;
        QObject::connect(&earlyDownloadEnd(), &EarlyDownloadEnd::ended, &wake, &EarlyDownloadEnd::ended);
        const std::stop_callback wakeOnStop(stop, [&wake] {
            QMetaObject::invokeMethod(
                &wake, [&wake] { emit wake.ended(); }, Qt::QueuedConnection);
        });
        co_await qCoro(&wake, &EarlyDownloadEnd::ended);
    }
    if (stop.stop_requested() || !awaited->has_value())
        co_return std::nullopt;
    // A copy: every load that waited takes the same outcome.
    const FetchOutcome outcome = **awaited;
    co_return outcome;
}

// Sites whose next load downloads whatever the store holds: a reload asked for them.
QSet<QString>& reloadsAsked()
{
    static QSet<QString> sites;
    return sites;
}

// The decoded image of each chart in chartCache(), whole, so that every window of the site shows one image
// instead of decoding the bytes again and holding a copy of its own (QImage shares its pixels).
struct SharedImage
{
    QDateTime fetchedAt;
    QImage image;
};

QHash<QString, SharedImage>& sharedImages()
{
    static QHash<QString, SharedImage> images;
    return images;
}

void shareImage(const QString& key, const ChartImage& chart, const QImage& image)
{
    if (!image.isNull())
        sharedImages().insert(key, SharedImage{chart.fetchedAt, image});
}

// The early download's part in a load of `key`: a load while it runs waits for it; the first load after
// it ended takes what it brought, unless that is older than earlyOutcomeLifetimeMs.
EarlyTake takeEarlyDownload(const QString& key)
{
    std::optional<EarlyDownload>& early = earlyDownload();
    if (!early || early->key != key)
        return {};
    if (early->running) {
        early->taken = true;
        return EarlyTake{std::nullopt, early->outcome};
    }
    if (early->taken)
        return {};
    early->taken = true;
    std::optional<FetchOutcome> outcome = std::exchange(*early->outcome, std::nullopt);
    if (!outcome || early->usableUntil.hasExpired())
        return {};
    return EarlyTake{std::move(outcome), {}};
}

} // namespace

void ChartModel::downloadEarly(const QString& key)
{
    std::optional<EarlyDownload>& early = earlyDownload();
    if (key.isEmpty() || (early && early->running))
        return;
    earlyDownloadEnd();
    if (earlyThreads().isEmpty())
        qAddPostRoutine(joinEarlyThreads);
    early.emplace().key = key;
    // A thread of its own, with its own network manager and event loop: while the GUI thread builds the
    // windows, nothing there holds the transfer up, and Qt's network work for it waits on no other thread.
    auto* thread = new QThread;
    thread->setObjectName(u"Early chart download"_s);
    auto* context = new QObject;
    context->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, context, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    early->context = context;
    early->thread = thread;
    earlyThreads().removeAll(nullptr);
    earlyThreads().append(thread);
    thread->start();
    QMetaObject::invokeMethod(
        context, [key, stop = early->stop, ended = early->ended] { runEarlyDownload(key, stop, ended); },
        Qt::QueuedConnection);
}

void ChartModel::stopEarlyDownload()
{
    if (std::optional<EarlyDownload>& early = earlyDownload(); early && early->running)
        QMetaObject::invokeMethod(
            early->context, [stop = early->stop] { stop->request_stop(); }, Qt::QueuedConnection);
}

bool ChartModel::isEarlyDownloadRunning()
{
    const std::optional<EarlyDownload>& early = earlyDownload();
    return early && early->running;
}

void ChartModel::reloadSite(const QString& key)
{
    chartCache().remove(key);
    sharedImages().remove(key);
    reloadsAsked().insert(key);
}

// One cache for all models, so a second window on the same site needs no download. Entries carry
// their fetch time, and load() judges their age.
QHash<QString, ChartImage>& chartCache()
{
    static QHash<QString, ChartImage> cache;
    return cache;
}

QSizeF rememberedChartSize()
{
    const auto& row = NightcastKit::AppSettingsTable::lastChartSize;
    const QSizeF size = RememberedChartSize::current();
    return NightcastMonitor::WindowSizing::isPlausibleChartSize(size) ? size : row.defaultValue();
}

ChartModel::ChartModel(QObject* parent)
    : ChartModel(sharedService(), {}, parent)
{}

// An empty clock means the current UTC time; passing one lets the caller decide what "now" is when
// the age of a chart is judged.
ChartModel::ChartModel(NightcastKit::ChartService service, Clock clock, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTimeUtc))
{}

QSizeF ChartModel::layoutSize() const
{
    return m_nativeSize.value_or(rememberedChartSize());
}

QCoro::Task<double> ChartModel::load(QString key, int hours, std::stop_token stop)
{
    const double interval = NightcastKit::ChartRefresh::interval(hours);
    std::optional<PreparedRead> prepared = std::exchange(m_preparedRead, std::nullopt);

    EarlyTake early;
    const auto cached = chartCache().constFind(key);
    if (cached != chartCache().cend()) {
        const ChartImage entry = *cached;
        const double remaining =
            NightcastKit::ChartRefresh::secondsUntilDue(entry.fetchedAt, hours, m_clock());
        if (remaining > 0) {
            const bool showsThisChart =
                m_fetchedAt == entry.fetchedAt && !m_image.isNull() && !m_showsStoredChart;
            if (!showsThisChart) {
                const auto shared = sharedImages().constFind(key);
                if (shared != sharedImages().cend() && shared->fetchedAt == entry.fetchedAt)
                    apply(entry, fit(shared->image, m_imageWidthLimit));
                else
                    apply(entry);
            }
            m_failures = 0;
            co_return remaining;
        }
    }
    using NightcastKit::ChartDownloads::StoredUse;
    StoredUse use = reloadsAsked().remove(key) ? StoredUse::reload : StoredUse::take;
    if (cached == chartCache().cend()) {
        // A reload asked for a download of its own.
        if (use != StoredUse::reload)
            early = takeEarlyDownload(key);
        // A fresh chart at hand is shown at once, without the stored one before it.
        if (m_image.isNull() && !(early.outcome && early.outcome->chart) && use == StoredUse::take) {
            const std::optional<ChartImage> stored = showStoredChart(key, std::move(prepared));
            const QDateTime now = m_clock();
            // Fetched in the current slot, it is what a download would bring: taken as one.
            if (stored && NightcastKit::ChartDownloads::isCurrent(*stored, now)) {
                setShowsStoredChart(false);
                chartCache().insert(key, *stored);
                if (m_imageWidthLimit == 0)
                    shareImage(key, *stored, m_image);
                m_failures = 0;
                co_return NightcastKit::ChartRefresh::secondsUntilDue(stored->fetchedAt, hours, now);
            }
            if (NightcastKit::ChartStore::kept())
                use = StoredUse::checked;
        }
    }

    setLoading(true);
    const QPointer<ChartModel> alive(this);
    // Not a conditional expression: with GCC 12 a co_await inside one crashed here.
    FetchOutcome outcome;
    std::optional<FetchOutcome> joined;
    if (early.awaited) {
        joined = co_await awaitEarlyDownload(std::move(early.awaited), stop);
        if (!alive) // the window closed while it waited
            co_return interval;
    }
    if (early.outcome)
        outcome = std::move(*early.outcome);
    else if (joined)
        outcome = std::move(*joined);
    else if (!stop.stop_requested())
        // No early download of the site, or it was stopped before it brought anything.
        outcome = co_await fetchOutcome(m_service, key, use, stop, m_clock());
    const std::optional<ChartImage>& chart = outcome.chart;
    const std::optional<QString>& failure = outcome.failure;
    if (!alive) // the window closed during the download
        co_return interval;

    double next = interval;
    if (chart && !stop.stop_requested()) {
        // The image was decoded off this thread; only a chart that did not decode is tried here again.
        const std::optional<Decoded> decoded = outcome.image.isNull()
                                                   ? decode(chart->data, m_imageWidthLimit)
                                                   : std::optional(fit(outcome.image, m_imageWidthLimit));
        if (apply(*chart, decoded)) {
            // Stored by the download itself, once it was handed over.
            chartCache().insert(key, *chart);
            shareImage(key, *chart,
                       outcome.image.isNull() && m_imageWidthLimit == 0 ? m_image : outcome.image);
            m_failures = 0;
        } else {
            next = NightcastKit::ChartRetry::backoffSeconds(++m_failures, hours);
        }
    } else if (failure) {
        setErrorMessage(failure);
        next = NightcastKit::ChartRetry::backoffSeconds(++m_failures, hours);
    }
    setLoading(false);
    co_return next;
}

// Starts the disk read on a worker thread so that the next load() finds it done or under way. An
// image or a cache entry makes the read needless. The lambda owns its store and key and doesn't
// touch the model, which may be gone by then.
void ChartModel::prepareStoredChart(const QString& key)
{
    m_preparedRead.reset();
    if (!m_image.isNull() || chartCache().contains(key))
        return;
    if (auto store = NightcastKit::ChartStore::kept())
        m_preparedRead = PreparedRead{
            key, QtConcurrent::run([store = std::move(*store), key] { return store.read(key); })};
}

std::optional<ChartImage> ChartModel::showStoredChart(const QString& key,
                                                      std::optional<PreparedRead> prepared)
{
    // Asked afresh: the user may have stopped keeping charts since the read was prepared.
    const auto store = NightcastKit::ChartStore::kept();
    if (!store)
        return std::nullopt;
    const auto stored = prepared && prepared->key == key ? prepared->read.result() : store->read(key);
    if (!stored)
        return std::nullopt;
    applyStored(*stored);
    return stored->chart;
}

std::optional<ChartModel::Decoded> ChartModel::decode(const QByteArray& data, int widthLimit)
{
    std::optional<QImage> image = NightcastKit::decodeChartImage(data);
    if (!image)
        return std::nullopt;
    return fit(std::move(*image), widthLimit);
}

// Reports the size before scaling, since the layout follows the chart's own pixels even if a
// smaller image is kept. With a limit of 1000, a chart of 2484 by 584 is kept 1000 wide but still
// reported as 2484 by 584. A limit of 0 or less keeps the image as it is.
ChartModel::Decoded ChartModel::fit(QImage image, int widthLimit)
{
    const QSizeF pixels(image.width(), image.height());
    if (widthLimit > 0 && image.width() > widthLimit) {
        image = image.scaledToWidth(widthLimit, Qt::SmoothTransformation);
        image.setDevicePixelRatio(1.0);
    }
    return Decoded{std::move(image), pixels};
}

bool ChartModel::apply(const ChartImage& chart)
{
    return apply(chart, decode(chart.data, m_imageWidthLimit));
}

bool ChartModel::apply(const ChartImage& chart, const std::optional<Decoded>& decoded)
{
    if (!decoded) {
        setErrorMessage(NightcastKit::chartShapeProblem(chart.data)
                            .value_or(tr("The downloaded file could not be read as an image.")));
        return false;
    }
    show(chart, *decoded, false);
    return true;
}

void ChartModel::applyStored(const NightcastKit::StoredChart& stored)
{
    // A stored chart comes with its image already decoded, so it only needs fitting.
    applyStored(stored.chart, fit(stored.image, m_imageWidthLimit));
}

void ChartModel::applyStored(const ChartImage& chart, const Decoded& fitted)
{
    show(chart, fitted, true);
}

void ChartModel::show(const ChartImage& chart, const Decoded& decoded, bool stored)
{
    setImage(decoded.image);
    setNativeSize(decoded.pixels);
    RememberedChartSize::remember(decoded.pixels);
    setFetchedAt(chart.fetchedAt);
    setErrorMessage(std::nullopt);
    setShowsStoredChart(stored);
}

// The native size is kept, so the layout doesn't jump while the next chart is awaited.
void ChartModel::clearChart()
{
    m_failures = 0;
    setShowsStoredChart(false);
    setImage(QImage());
    setFetchedAt(std::nullopt);
    setErrorMessage(std::nullopt);
}

void ChartModel::setImage(const QImage& image)
{
    // Compares identity, not pixels: a chart decoded again counts as new even if it looks the
    // same. Two null images share a key, so clearing twice signals once.
    if (m_image.cacheKey() == image.cacheKey())
        return;
    m_image = image;
    emit imageChanged();
}

void ChartModel::setNativeSize(const std::optional<QSizeF>& size)
{
    if (m_nativeSize == size)
        return;
    m_nativeSize = size;
    emit nativeSizeChanged();
}

void ChartModel::setFetchedAt(const std::optional<QDateTime>& date)
{
    if (m_fetchedAt == date)
        return;
    // Assigned before the signal, as in the other setters, because handlers read the value back
    // from the model.
    m_fetchedAt = date;
    emit fetchedAtChanged();
}

void ChartModel::setErrorMessage(const std::optional<QString>& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void ChartModel::setShowsStoredChart(bool stored)
{
    if (m_showsStoredChart == stored)
        return;
    m_showsStoredChart = stored;
    emit showsStoredChartChanged();
}

// True only around the wait for an outcome in load(); an answer from a fresh cache entry returns
// before it is set.
void ChartModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

} // namespace NightcastMonitor

#include "ChartModel.moc"
