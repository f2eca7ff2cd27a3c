#include "NightcastMonitorWidget/ChartWidget.h"

namespace NightcastMonitorWidget::ChartWidget {

QSize displaySize(WidgetFamily family)
{
    // The desktop widget sizes of a large screen; the extra-large one is twice as wide as it is high.
    switch (family) {
    case WidgetFamily::systemSmall:
        return {170, 170};
    case WidgetFamily::systemMedium:
        return {364, 170};
    case WidgetFamily::systemLarge:
        return {364, 382};
    case WidgetFamily::systemExtraLarge:
        return {764, 382};
    }
    return {};
}

} // namespace NightcastMonitorWidget::ChartWidget
