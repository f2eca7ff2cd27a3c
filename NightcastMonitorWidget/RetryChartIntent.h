#pragma once

#include <QCoreApplication>
#include <QString>

namespace NightcastMonitorWidget {

// What the error view's button runs. It does nothing itself: running it is what makes the host reload
// the widget's timeline, which downloads the chart again.
struct RetryChartIntent
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::RetryChartIntent)

public:
    static QString title() { return tr("Try Again"); }
    // Not offered anywhere outside the widget.
    static constexpr bool isDiscoverable = false;

    void perform() const {}
};

} // namespace NightcastMonitorWidget
