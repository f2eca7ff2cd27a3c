#include "NightcastMonitorWidget/Snapshot.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/SiteQuery.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget::Snapshot {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::Snapshot)
};

} // namespace

namespace {

// Twice the size in pixels, or the size itself where twice would pass the composer's budget (the
// entry's chart is composed the same way); the largest size a snapshot takes fits at scale 1.
qreal scaleFor(QSize size)
{
    return NightcastKit::ChartComposer::affordableScale(QSizeF(size), 2.0).value_or(1.0);
}

void complain(const QString& message)
{
    std::fprintf(stderr, "nightcast-widget: %s\n", qPrintable(message));
}

} // namespace

ChartConfigurationIntent configuration(const SnapshotCommand& command)
{
    ChartConfigurationIntent configuration;
    configuration.showKey = command.showKey;
    if (command.siteKey) {
        const auto location = NightcastKit::OwnSitesStore::catalog().location(*command.siteKey);
        // An unknown key is kept as both id and name instead of falling back to the default site,
        // which would picture a site nobody asked for.
        configuration.site =
            location ? SiteQuery::entity(*location) : SiteEntity{*command.siteKey, *command.siteKey};
    }
    return configuration;
}

QImage image(const ChartEntry& entry, QSize size)
{
    // A stored chart goes through the view too, so the picture carries its age.
    if (entry.image && !entry.image->isNull() && !entry.fromStore)
        return *entry.image;
    return ChartWidgetView::render(entry, size, scaleFor(size));
}

QCoro::Task<ExitCode> run(SnapshotCommand command, ChartProvider provider)
{
    const ChartEntry entry = co_await provider.snapshot(configuration(command), QSizeF(command.size));
    const QImage picture = image(entry, command.size);

    QImageWriter writer(command.outputPath, "png");
    if (!writer.write(picture)) {
        complain(Texts::tr("Could not write %1: %2").arg(command.outputPath, writer.errorString()));
        co_return ExitCode::errorEntry;
    }
    // A stored chart shown because the download failed is not the chart asked for: the script is told.
    if (entry.image && !entry.image->isNull() && !(entry.fromStore && entry.errorMessage))
        co_return ExitCode::chart;
    complain(u"%1: %2"_s.arg(entry.siteName,
                             entry.errorMessage.value_or(Texts::tr("The chart could not be drawn."))));
    co_return ExitCode::errorEntry;
}

} // namespace NightcastMonitorWidget::Snapshot
