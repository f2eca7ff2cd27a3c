#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSize>
#include <QString>

namespace NightcastMonitorWidget {

// The sizes a desktop widget comes in. Only the extra-large one is offered for the chart.
enum class WidgetFamily
{
    systemSmall,
    systemMedium,
    systemLarge,
    systemExtraLarge,
};

// The widget's declaration: what it is called and what sizes it comes in.
namespace ChartWidget {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::ChartWidget)
};

inline QString kind()
{
    using namespace Qt::StringLiterals;
    return u"NightcastChartWidget"_s;
}
inline QString displayName()
{
    return Texts::tr("Nightcast Chart");
}
inline QString description()
{
    return Texts::tr("Shows the Nightcast Chart for a site, with an optional color key.");
}
inline QList<WidgetFamily> supportedFamilies()
{
    return {WidgetFamily::systemExtraLarge};
}
// The view fills the whole widget area, up to its edges.
inline constexpr bool contentMarginsDisabled = true;

// A family's display size in points, the size its entries are composed at.
QSize displaySize(WidgetFamily family);

} // namespace ChartWidget

} // namespace NightcastMonitorWidget
