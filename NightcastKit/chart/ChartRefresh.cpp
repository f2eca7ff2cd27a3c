/*
 * Turns a stored hour setting, checked against the offered choices on each use, into the seconds
 * left until a chart is due.
 */
#include "NightcastKit/chart/ChartRefresh.h"

#include <algorithm>

namespace NightcastKit::ChartRefresh {

int hours(int fromStored)
{
    return std::ranges::find(hourChoices, fromStored) != hourChoices.end() ? fromStored : defaultHours;
}

double interval(int hours)
{
    return ChartRefresh::hours(hours) * 60.0 * 60.0;
}

double secondsUntilDue(const QDateTime& fetchedAt, int hours, const QDateTime& now)
{
    const double elapsed = static_cast<double>(fetchedAt.msecsTo(now)) / 1000.0;
    // With 12 hours and 13 elapsed: 43200 - 46800 = -3600.
    return interval(hours) - elapsed;
}

} // namespace NightcastKit::ChartRefresh
