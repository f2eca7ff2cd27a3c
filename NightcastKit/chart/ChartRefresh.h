#pragma once

#include <QDateTime>
#include <array>

namespace NightcastKit::ChartRefresh {

inline constexpr int defaultHours = 24;
// The refresh intervals a user can choose, in the order they are offered.
inline constexpr std::array<int, 2> hourChoices{12, 24};

// The stored number of hours when it is one of hourChoices, else defaultHours; no rounding to the
// nearest choice.
int hours(int fromStored);

// The refresh interval in seconds for a stored number of hours.
double interval(int hours);

// The seconds left before a chart fetched at `fetchedAt` is due: interval(hours) minus the time elapsed
// until `now`. Zero or less means due (negative by how much it is overdue).
double secondsUntilDue(const QDateTime& fetchedAt, int hours, const QDateTime& now);

} // namespace NightcastKit::ChartRefresh
