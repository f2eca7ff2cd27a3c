#include "NightcastMonitorWidget/ChartProvider.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartDownloads.h"
#include "NightcastKit/chart/ChartRefresh.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

using namespace NightcastKit;

namespace {

// What an entry says about its site, read afresh for each request.
struct Site
{
    QString key;
    QString name;
    Units units;
};

QString configuredKey(const ChartConfigurationIntent& configuration, QSettings& store)
{
    return configuration.site ? configuration.site->id : sharedSiteKey(store);
}

Site configuredSite(const ChartConfigurationIntent& configuration)
{
    const auto store = AppGroup::defaults();
    store->sync();
    const QString key = configuredKey(configuration, *store);
    const auto location = OwnSitesStore::catalog().location(key);
    const Units units = sharedUnitsPreference(*store).resolved(
        location ? std::optional<Country>(location->country) : std::nullopt);
    return Site{key, location ? location->displayName() : key, units};
}

// What the entry tells assistive technology about the key it draws.
std::optional<Units> keyUnits(const Site& site, bool showKey)
{
    return showKey ? std::optional(site.units) : std::nullopt;
}

// The last chart each site brought, decoded, for every widget on the site to compose from (and to compose
// again when a widget's scale changes). A chart of the same bytes as the one held is replaced by the held
// image, so the new decoding is let go at once.
struct HeldChart
{
    QByteArray data;
    QImage image;
};

QHash<QString, HeldChart>& heldCharts()
{
    static QHash<QString, HeldChart> charts;
    return charts;
}

// A composition some widget may still show. The cache holds one reference of its own: an image nobody
// else refers to any more (QImage::isDetached) is no longer on screen and goes.
struct Composition
{
    qint64 chartKey;
    QSizeF size;
    qreal scale;
    bool showKey;
    Units units;
    LegendPainter::LabelContrast labels;
    QImage image;
};

QList<Composition>& compositions()
{
    static QList<Composition> held;
    return held;
}

void dropUnshownCompositions()
{
    compositions().removeIf([](const Composition& composition) { return composition.image.isDetached(); });
}

// The image to compose `key`'s chart from: the held one when it is that chart, else this one, now held.
// Charts of other sites that no shown composition comes from any more are let go meanwhile.
QImage heldChart(const QString& key, const ChartImage& chart, const QImage& image)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    auto& charts = heldCharts();
    const auto held = charts.constFind(key);
    if (held != charts.cend() && held->data == chart.data && !held->image.isNull())
        return held->image;
    dropUnshownCompositions();
    charts.removeIf([&key](const QHash<QString, HeldChart>::iterator& it) {
        if (it.key() == key)
            return false;
        const qint64 chartKey = it->image.cacheKey();
        return std::none_of(compositions().cbegin(), compositions().cend(),
                            [chartKey](const Composition& c) { return c.chartKey == chartKey; });
    });
    charts.insert(key, HeldChart{chart.data, image});
    return image;
}

std::optional<QImage> compose(const QImage& chart, const Site& site, bool showKey, QSizeF displaySize,
                              qreal scale,
                              LegendPainter::LabelContrast labels = LegendPainter::LabelContrast::colours)
{
    // Composition paints with QPainter and the key's fonts, which belong to the GUI thread; the request
    // runs there, as the network manager it downloads through does. So do the caches.
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // Scale 1 when the asked-for scale would pass the composer's budget, as the copy image does.
    const auto affordable = ChartComposer::affordableScale(displaySize, scale);
    if (!affordable)
        return std::nullopt;
    dropUnshownCompositions();
    const qint64 chartKey = chart.cacheKey();
    for (const Composition& composition : std::as_const(compositions())) {
        if (composition.chartKey == chartKey && composition.size == displaySize &&
            composition.scale == *affordable && composition.showKey == showKey &&
            composition.units == site.units && composition.labels == labels)
            return composition.image;
    }
    auto image = ChartComposer::compose(chart, site.units, showKey, displaySize, *affordable,
                                        ChartComposer::Interpolation::high, labels);
    if (image)
        compositions().append(
            Composition{chartKey, displaySize, *affordable, showKey, site.units, labels, *image});
    return image;
}

// The entry's image with its key's labels chosen for night vision, which the view shows mapped to red.
void composeForNightVision(ChartEntry& entry, const QImage& chart, const Site& site, QSizeF displaySize,
                           qreal scale)
{
    if (entry.image && entry.keyUnits)
        entry.nightImage =
            compose(chart, site, true, displaySize, scale, LegendPainter::LabelContrast::nightVision);
}

// The site's stored chart, composed, with the message of what kept a fresh one away.
std::optional<ChartEntry> storedSiteEntry(const Site& site, bool showKey, QSizeF displaySize, qreal scale,
                                          std::optional<QString> message)
{
    const auto store = ChartStore::kept();
    if (!store)
        return std::nullopt;
    // The store decoded the entry to check it; that image is the one composed, unless the site's chart is
    // already held.
    const auto stored = store->read(site.key);
    if (!stored)
        return std::nullopt;
    const QImage chart = heldChart(site.key, stored->chart, stored->image);
    ChartEntry entry{stored->chart.fetchedAt,
                     site.key,
                     site.name,
                     compose(chart, site, showKey, displaySize, scale),
                     std::move(message),
                     true,
                     keyUnits(site, showKey)};
    composeForNightVision(entry, chart, site, displaySize, scale);
    return entry;
}

} // namespace

ChartProvider::ChartProvider(ChartService service)
    : m_service(std::move(service))
{}

ChartEntry ChartProvider::placeholder() const
{
    return ChartEntry{QDateTime::currentDateTimeUtc(), SettingsDefaults::siteKey, tr("Nightcast Chart"),
                      std::nullopt, std::nullopt};
}

ChartEntry ChartProvider::placeholder(const ChartConfigurationIntent& configuration) const
{
    ChartEntry entry = placeholder();
    entry.siteKey = siteKey(configuration);
    return entry;
}

QString ChartProvider::siteKey(const ChartConfigurationIntent& configuration)
{
    const auto store = AppGroup::defaults();
    store->sync();
    return configuredKey(configuration, *store);
}

QCoro::Task<ChartEntry> ChartProvider::snapshot(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                std::stop_token stop) const
{
    const ChartProvider provider = *this;
    co_return co_await provider.makeEntry(std::move(configuration), displaySize, snapshotScale,
                                          std::move(stop));
}

QCoro::Task<ChartTimeline> ChartProvider::timeline(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                   qreal scale, std::stop_token stop) const
{
    const ChartProvider provider = *this;
    ChartEntry entry =
        co_await provider.makeEntry(std::move(configuration), displaySize, scale, std::move(stop));
    const auto store = AppGroup::defaults();
    store->sync();
    const double interval = ChartRefresh::interval(sharedRefreshHours(*store));
    const QDateTime reloadAfter = QDateTime::currentDateTimeUtc().addMSecs(qRound64(interval * 1000.0));
    co_return ChartTimeline{{std::move(entry)}, reloadAfter};
}

QCoro::Task<ChartEntry> ChartProvider::makeEntry(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                 qreal scale, std::stop_token stop) const
{
    const ChartService service = m_service;
    const Site site = configuredSite(configuration);
    const bool showKey = configuration.showKey;

    std::optional<ChartDownloads::SiteChart> chart;
    std::optional<QString> failure;
    try {
        // Stored by the download once it is handed over; a chart another process brought within the
        // current slot is taken as it is.
        chart = co_await ChartDownloads::fetchSite(service, site.key, ChartStore::kept(),
                                                   ChartDownloads::StoredUse::take, stop);
    } catch (const ChartError& error) {
        failure = error.description();
    } catch (const TransportError& error) {
        failure = error.description();
    }
    if (stop.stop_requested())
        throw Cancelled();

    std::optional<QImage> image;
    if (chart) {
        // Decoded off this thread by the download.
        if (!chart->image.isNull())
            image = chart->image;
        else
            failure = chartShapeProblem(chart->chart.data).value_or(tr("The chart could not be read."));
    }
    if (!image) {
        if (auto stored = storedSiteEntry(site, showKey, displaySize, scale, failure))
            co_return std::move(*stored);
        co_return ChartEntry{QDateTime::currentDateTimeUtc(), site.key, site.name, std::nullopt, failure};
    }

    const QImage source = heldChart(site.key, chart->chart, *image);
    std::optional<QImage> composed = compose(source, site, showKey, displaySize, scale);
    ChartEntry entry{chart->chart.fetchedAt, site.key,     site.name,
                     std::move(composed),    std::nullopt, /*fromStore=*/false,
                     keyUnits(site, showKey)};
    composeForNightVision(entry, source, site, displaySize, scale);
    co_return entry;
}

std::optional<ChartEntry> ChartProvider::storedEntry(const ChartConfigurationIntent& configuration,
                                                     QSizeF displaySize, qreal scale) const
{
    return storedSiteEntry(configuredSite(configuration), configuration.showKey, displaySize, scale,
                           std::nullopt);
}

std::optional<ChartEntry> ChartProvider::recomposed(const ChartEntry& shown,
                                                    const ChartConfigurationIntent& configuration,
                                                    QSizeF displaySize, qreal scale) const
{
    if (!shown.image || shown.image->isNull())
        return std::nullopt;
    const Site site = configuredSite(configuration);
    if (site.key != shown.siteKey)
        return std::nullopt;
    // The chart the shown image was composed from, if the site still holds it.
    QImage chart;
    const qint64 shownKey = shown.image->cacheKey();
    const auto composition =
        std::find_if(compositions().cbegin(), compositions().cend(),
                     [shownKey](const Composition& c) { return c.image.cacheKey() == shownKey; });
    const auto held = heldCharts().constFind(site.key);
    if (composition != compositions().cend() && held != heldCharts().cend() &&
        held->image.cacheKey() == composition->chartKey) {
        chart = held->image;
    } else if (shown.fromStore) {
        const auto store = ChartStore::kept();
        const auto stored = store ? store->read(site.key) : std::nullopt;
        if (stored && stored->chart.fetchedAt == shown.date)
            chart = heldChart(site.key, stored->chart, stored->image);
    }
    if (chart.isNull())
        return std::nullopt;
    ChartEntry entry = shown;
    entry.keyUnits = keyUnits(site, configuration.showKey);
    entry.image = compose(chart, site, configuration.showKey, displaySize, scale);
    entry.nightImage.reset();
    composeForNightVision(entry, chart, site, displaySize, scale);
    return entry;
}

qreal ChartProvider::composedScale(QSizeF displaySize, qreal scale)
{
    return ChartComposer::affordableScale(displaySize, scale).value_or(1.0);
}

std::optional<QImage> ChartProvider::decode(const QByteArray& data)
{
    return NightcastKit::decodeChartImage(data);
}

} // namespace NightcastMonitorWidget
