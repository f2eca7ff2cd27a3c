#pragma once

#include "NightcastMonitorWidget/SiteEntity.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace NightcastMonitorWidget {

// A widget's configuration: which site it shows and whether the colour key is drawn under the chart.
struct ChartConfigurationIntent
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::ChartConfigurationIntent)

public:
    static QString title() { return tr("Nightcast Chart"); }
    static QString siteTitle() { return tr("Site"); }
    static QString showKeyTitle() { return tr("Show chart key"); }

    // None means the default site from the shared settings, read afresh on every reload.
    std::optional<SiteEntity> site;
    bool showKey = true;

    friend bool operator==(const ChartConfigurationIntent&, const ChartConfigurationIntent&) = default;
};

} // namespace NightcastMonitorWidget
