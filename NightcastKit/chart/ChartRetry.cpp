/*
 * Computes how long to wait before asking again, after failures or after the last request.
 */
#include "NightcastKit/chart/ChartRetry.h"

#include "NightcastKit/chart/ChartRefresh.h"

#include <algorithm>

namespace NightcastKit::ChartRetry {

double backoffSeconds(int failures, int hours)
{
    const double interval = ChartRefresh::interval(hours);
    if (failures <= 0)
        return interval;
    // Three failures give step 2, so 5 minutes or 300 seconds; from six on it stays at 5.
    const int step = std::min<int>(failures, int(backoffMinutes.size())) - 1;
    return std::min(interval, backoffMinutes[step] * 60.0);
}

double holdBack(double secondsSinceLastRequest)
{
    return std::max(0.0, minimumSpacing - secondsSinceLastRequest);
}

} // namespace NightcastKit::ChartRetry
