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

#include <QDeadlineTimer>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>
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

struct EarlyDownload
{
    QString key;
    std::stop_source stop;
    bool running = true;
    bool taken = false; // a load of the site came for it; what it brings goes to that load alone
    FetchOutcome outcome;
    QDeadlineTimer usableUntil;
};

// Long enough for the windows to be built and shown, short enough that no later load mistakes it for
// a refresh of its own.
constexpr int earlyOutcomeLifetimeMs = 60 * 1000;

std::optional<EarlyDownload>& earlyDownload()
{
    static std::optional<EarlyDownload> download;
    return download;
}

QCoro::Task<> runEarlyDownload(NightcastKit::ChartService service, QString key, std::stop_token stop)
{
    FetchOutcome outcome =
        co_await fetchOutcome(std::move(service), key, NightcastKit::ChartDownloads::StoredUse::take, stop);
    std::optional<EarlyDownload>& early = earlyDownload();
    early->running = false;
    if (!early->taken && !stop.stop_requested()) {
        early->outcome = std::move(outcome);
        early->usableUntil = QDeadlineTimer(earlyOutcomeLifetimeMs);
    }
}

// The early download's outcome for the first load of its site, when it has ended; none otherwise (while
// it runs, that load's own fetch joins it).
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

std::optional<FetchOutcome> takeEarlyDownload(const QString& key)
{
    std::optional<EarlyDownload>& early = earlyDownload();
    if (!early || early->taken || early->key != key)
        return std::nullopt;
    early->taken = true;
    if (early->running || early->usableUntil.hasExpired() ||
        (!early->outcome.chart && !early->outcome.failure))
        return std::nullopt;
    return std::exchange(early->outcome, {});
}

} // namespace

void ChartModel::downloadEarly(const QString& key)
{
    std::optional<EarlyDownload>& early = earlyDownload();
    if (key.isEmpty() || (early && early->running))
        return;
    early.emplace().key = key;
    // Runs on by itself; it ends when its download does.
    runEarlyDownload(sharedService(), key, early->stop.get_token());
}

void ChartModel::stopEarlyDownload()
{
    if (std::optional<EarlyDownload>& early = earlyDownload(); early && early->running)
        early->stop.request_stop();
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

    std::optional<FetchOutcome> early;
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
        early = takeEarlyDownload(key);
        // A fresh chart at hand is shown at once, without the stored one before it.
        if (m_image.isNull() && !(early && early->chart) && use == StoredUse::take) {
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
    if (early)
        outcome = std::move(*early);
    else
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

void ChartModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

} // namespace NightcastMonitor
