#pragma once

#include "NightcastMonitorWidget/SiteEntity.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace NightcastMonitorWidget {

// A widget's configuration: which site it shows and whether the colour key is drawn under the chart.
struct ChartConfigurationIntent
{
    static QString title()
    {
        return QCoreApplication::translate("NightcastMonitorWidget::ChartConfigurationIntent",
                                           "Nightcast Chart");
    }
    static QString siteTitle()
    {
        return QCoreApplication::translate("NightcastMonitorWidget::ChartConfigurationIntent", "Site");
    }
    static QString showKeyTitle()
    {
        return QCoreApplication::translate("NightcastMonitorWidget::ChartConfigurationIntent",
                                           "Show chart key");
    }

    // None means the default site from the shared settings, read afresh on every reload.
    std::optional<SiteEntity> site;
    bool showKey = true;

    friend bool operator==(const ChartConfigurationIntent&, const ChartConfigurationIntent&) = default;
};

} // namespace NightcastMonitorWidget
