#pragma once

#include "NightcastMonitorWidget/SiteEntity.h"

#include <QString>
#include <optional>

namespace NightcastMonitorWidget {

// A widget's configuration: which site it shows and whether the colour key is drawn under the chart.
struct ChartConfigurationIntent
{
    static QString title()
    {
        using namespace Qt::StringLiterals;
        return u"Nightcast Chart"_s;
    }
    static QString siteTitle()
    {
        using namespace Qt::StringLiterals;
        return u"Site"_s;
    }
    static QString showKeyTitle()
    {
        using namespace Qt::StringLiterals;
        return u"Show chart key"_s;
    }

    // None means the default site from the shared settings, read afresh on every reload.
    std::optional<SiteEntity> site;
    bool showKey = true;

    friend bool operator==(const ChartConfigurationIntent&, const ChartConfigurationIntent&) = default;
};

} // namespace NightcastMonitorWidget
