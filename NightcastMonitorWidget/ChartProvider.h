#pragma once

#include "NightcastKit/chart/ChartService.h"
#include "NightcastMonitorWidget/ChartConfigurationIntent.h"
#include "NightcastMonitorWidget/ChartEntry.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <optional>
#include <stop_token>

namespace NightcastMonitorWidget {

// What the provider answers a timeline request with: its entries and when to ask again.
struct ChartTimeline
{
    QList<ChartEntry> entries;
    QDateTime reloadAfter;

    friend bool operator==(const ChartTimeline&, const ChartTimeline&) = default;
};

// Builds the widget's entries. Each request reads the configuration, the shared store and the catalog
// afresh and makes one download (shared with any other widget's request for the same site that is already
// running). A chart that arrives is kept in the chart store; when the download fails, the site's stored
// chart is shown instead, marked as such, with the error.
//
// Widgets on one site hold one decoded chart between them (the last one each site brought), and entries
// composed alike (same chart, size, scale, key and labels) one image: a composition another widget still
// shows is handed out again instead of being made anew, so eight widgets on a site cost one image, not
// eight. Only what some widget still holds is kept that way.
//
// The requests copy what they need before their first suspension, so the provider itself may go away
// while one is running. A request throws only NightcastKit::Cancelled, and only when its `stop` was
// requested; every failure of the download becomes an entry.
class ChartProvider
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::ChartProvider)

public:
    explicit ChartProvider(NightcastKit::ChartService service);

    const NightcastKit::ChartService& service() const { return m_service; }

    // Shown before the first timeline: no configuration, no network, drawn as a busy indicator.
    ChartEntry placeholder() const;
    // The same for a widget with `configuration`: it names the site the widget is loading (its own, or
    // the shared default site), so a click while it loads opens that site's page.
    ChartEntry placeholder(const ChartConfigurationIntent& configuration) const;

    // The key of the site a request with `configuration` shows now: its own, or the shared default site.
    static QString siteKey(const ChartConfigurationIntent& configuration);

    // Device pixels per point for an image with no screen to match: a snapshot's.
    static constexpr qreal snapshotScale = 2.0;

    // The entry makeEntry builds, for a preview of the widget, at snapshotScale.
    QCoro::Task<ChartEntry> snapshot(ChartConfigurationIntent configuration, QSizeF displaySize,
                                     std::stop_token stop = {}) const;

    // One entry, and a reload one refresh interval after the timeline was made, success or failure.
    QCoro::Task<ChartTimeline> timeline(ChartConfigurationIntent configuration, QSizeF displaySize,
                                        qreal scale = snapshotScale, std::stop_token stop = {}) const;

    // The entry for a configuration at a display size in points: the configured site, or the shared
    // default site; its chart composed with or without the key at that size and `scale` device pixels
    // per point (1 where `scale` would pass the composer's budget); or the message of what went wrong.
    QCoro::Task<ChartEntry> makeEntry(ChartConfigurationIntent configuration, QSizeF displaySize,
                                      qreal scale = snapshotScale, std::stop_token stop = {}) const;

    // The configured site's stored chart, composed like a download's, to show until the first timeline
    // arrives; none when nothing is stored (or the user keeps nothing).
    std::optional<ChartEntry> storedEntry(const ChartConfigurationIntent& configuration, QSizeF displaySize,
                                          qreal scale = snapshotScale) const;

    // `shown` composed again at `scale`, from the chart it was composed from, without a download: for a
    // widget whose screen's scale changed. None when `shown` has no image or its chart is no longer at hand
    // (neither held for its site nor the one in the store); the widget then asks for a new timeline.
    std::optional<ChartEntry> recomposed(const ChartEntry& shown,
                                         const ChartConfigurationIntent& configuration, QSizeF displaySize,
                                         qreal scale) const;

    // The scale an entry made at `scale` for `displaySize` is composed at: `scale`, or 1 past the budget.
    static qreal composedScale(QSizeF displaySize, qreal scale);

    // The downloaded bytes as an image, one point per pixel; none when they do not decode.
    static std::optional<QImage> decode(const QByteArray& data);

private:
    NightcastKit::ChartService m_service;
};

} // namespace NightcastMonitorWidget
