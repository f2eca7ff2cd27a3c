#pragma once

#include "NightcastMonitorWidget/SiteEntity.h"

#include <QString>
#include <optional>

namespace NightcastMonitorWidget {

// A widget's configuration: which site it shows and whether the colour key is drawn under the chart.
struct ChartConfigurationIntent
{
    static QString title() { return QStringLiteral("Nightcast Chart"); }
    static QString siteTitle() { return QStringLiteral("Site"); }
    static QString showKeyTitle() { return QStringLiteral("Show chart key"); }

    // None means the default site from the shared settings, read afresh on every reload.
    std::optional<SiteEntity> site;
    bool showKey = true;

    friend bool operator==(const ChartConfigurationIntent&, const ChartConfigurationIntent&) = default;
};

} // namespace NightcastMonitorWidget
