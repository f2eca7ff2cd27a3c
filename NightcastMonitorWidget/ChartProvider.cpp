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
#include <QThread>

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

std::optional<QImage> compose(const QImage& chart, const Site& site, bool showKey, QSizeF displaySize,
                              LegendPainter::LabelContrast labels = LegendPainter::LabelContrast::colours)
{
    // Composition paints with QPainter and the key's fonts, which belong to the GUI thread; the request
    // runs there, as the network manager it downloads through does.
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // Scale 1 when scale 2 would pass the composer's budget, as the copy image does.
    const auto scale = ChartComposer::affordableScale(displaySize, 2.0);
    if (!scale)
        return std::nullopt;
    return ChartComposer::compose(chart, site.units, showKey, displaySize, *scale,
                                  ChartComposer::Interpolation::high, labels);
}

// The entry's image with its key's labels chosen for night vision, which the view shows mapped to red.
void composeForNightVision(ChartEntry& entry, const QImage& chart, const Site& site, QSizeF displaySize)
{
    if (entry.image && entry.keyUnits)
        entry.nightImage = compose(chart, site, true, displaySize, LegendPainter::LabelContrast::nightVision);
}

// The site's stored chart, composed, with the message of what kept a fresh one away.
std::optional<ChartEntry> storedSiteEntry(const Site& site, bool showKey, QSizeF displaySize,
                                          std::optional<QString> message)
{
    const auto store = ChartStore::kept();
    if (!store)
        return std::nullopt;
    // The store decoded the entry to check it; that image is the one composed.
    const auto stored = store->read(site.key);
    if (!stored)
        return std::nullopt;
    ChartEntry entry{stored->chart.fetchedAt,
                     site.key,
                     site.name,
                     compose(stored->image, site, showKey, displaySize),
                     std::move(message),
                     true,
                     keyUnits(site, showKey)};
    composeForNightVision(entry, stored->image, site, displaySize);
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
    // The copy lives in the coroutine's frame, so makeEntry runs on a provider that stays alive
    // even if the caller's is destroyed during the download.
    const ChartProvider provider = *this;
    co_return co_await provider.makeEntry(std::move(configuration), displaySize, std::move(stop));
}

QCoro::Task<ChartTimeline> ChartProvider::timeline(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                   std::stop_token stop) const
{
    const ChartProvider provider = *this;
    ChartEntry entry = co_await provider.makeEntry(std::move(configuration), displaySize, std::move(stop));
    // The refresh setting is read after the download, so a change made meanwhile already counts.
    const auto store = AppGroup::defaults();
    store->sync();
    const double interval = ChartRefresh::interval(sharedRefreshHours(*store));
    // The interval is in seconds and runs from the end of the request: with 3600 s, a download
    // finished at 12:00:20 is followed by a reload at 13:00:20.
    const QDateTime reloadAfter = QDateTime::currentDateTimeUtc().addMSecs(qRound64(interval * 1000.0));
    co_return ChartTimeline{{std::move(entry)}, reloadAfter};
}

QCoro::Task<ChartEntry> ChartProvider::makeEntry(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                 std::stop_token stop) const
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
        if (auto stored = storedSiteEntry(site, showKey, displaySize, failure))
            co_return std::move(*stored);
        co_return ChartEntry{QDateTime::currentDateTimeUtc(), site.key, site.name, std::nullopt, failure};
    }

    std::optional<QImage> composed = compose(*image, site, showKey, displaySize);
    ChartEntry entry{chart->chart.fetchedAt, site.key,     site.name,
                     std::move(composed),    std::nullopt, /*fromStore=*/false,
                     keyUnits(site, showKey)};
    composeForNightVision(entry, *image, site, displaySize);
    co_return entry;
}

std::optional<ChartEntry> ChartProvider::storedEntry(const ChartConfigurationIntent& configuration,
                                                     QSizeF displaySize) const
{
    return storedSiteEntry(configuredSite(configuration), configuration.showKey, displaySize, std::nullopt);
}

std::optional<QImage> ChartProvider::decode(const QByteArray& data)
{
    return NightcastKit::decodeChartImage(data);
}

} // namespace NightcastMonitorWidget
