#include "NightcastMonitorWidget/ChartProvider.h"

#include "NightcastKit/Cancellation.h"
#include "NightcastKit/Catalog.h"
#include "NightcastKit/ChartComposer.h"
#include "NightcastKit/ChartRefresh.h"
#include "NightcastKit/SharedSettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

using namespace NightcastKit;

ChartProvider::ChartProvider(ChartService service)
    : m_service(std::move(service))
{}

ChartEntry ChartProvider::placeholder() const
{
    return ChartEntry{QDateTime::currentDateTimeUtc(), SettingsDefaults::siteKey,
                      QCoreApplication::translate("NightcastMonitorWidget::ChartProvider", "Nightcast Chart"),
                      std::nullopt, std::nullopt};
}

QCoro::Task<ChartEntry> ChartProvider::snapshot(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                std::stop_token stop) const
{
    const ChartProvider provider = *this;
    co_return co_await provider.makeEntry(std::move(configuration), displaySize, std::move(stop));
}

QCoro::Task<ChartTimeline> ChartProvider::timeline(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                   std::stop_token stop) const
{
    const ChartProvider provider = *this;
    ChartEntry entry = co_await provider.makeEntry(std::move(configuration), displaySize, std::move(stop));
    const auto store = AppGroup::defaults();
    store->sync();
    const double interval = ChartRefresh::interval(sharedRefreshHours(*store));
    const QDateTime reloadAfter = QDateTime::currentDateTimeUtc().addMSecs(qRound64(interval * 1000.0));
    co_return ChartTimeline{{std::move(entry)}, reloadAfter};
}

QCoro::Task<ChartEntry> ChartProvider::makeEntry(ChartConfigurationIntent configuration, QSizeF displaySize,
                                                 std::stop_token stop) const
{
    const ChartService service = m_service;

    const auto store = AppGroup::defaults();
    store->sync();
    const QString key = configuration.site ? configuration.site->id : sharedSiteKey(*store);
    const auto location = Catalog::bundled().location(key);
    const QString name = location ? location->displayName() : key;
    const Units units = sharedUnitsPreference(*store).resolved(
        location ? std::optional<Country>(location->country) : std::nullopt);
    const bool showKey = configuration.showKey;

    const auto failed = [&](const QString& message) {
        return ChartEntry{QDateTime::currentDateTimeUtc(), key, name, std::nullopt, message};
    };

    std::optional<ChartImage> chart;
    std::optional<QString> failure;
    try {
        chart = co_await service.fetchChart(key, stop);
    } catch (const ChartError& error) {
        failure = error.description();
    } catch (const TransportError& error) {
        failure = error.description();
    }
    if (stop.stop_requested())
        throw Cancelled();
    if (!chart)
        co_return failed(*failure);

    const auto image = decode(chart->data);
    if (!image)
        co_return failed(QCoreApplication::translate("NightcastMonitorWidget::ChartProvider",
                                                     "The chart could not be read."));

    // Composition paints with QPainter and the key's fonts, which belong to the GUI thread; the request
    // runs there, as the network manager it downloads through does.
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    std::optional<QImage> composed =
        ChartComposer::compose(*image, units, showKey, displaySize, 2.0, ChartComposer::Interpolation::high);
    co_return ChartEntry{chart->fetchedAt,    key,          name,
                         std::move(composed), std::nullopt, showKey ? std::optional(units) : std::nullopt};
}

std::optional<QImage> ChartProvider::decode(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The reader's allocation limit stays on, so a file declaring an enormous image is refused here.
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace NightcastMonitorWidget
