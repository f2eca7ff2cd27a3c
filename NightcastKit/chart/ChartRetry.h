#pragma once

#include <array>

namespace NightcastKit::ChartRetry {

// Minutes before the next attempt after the first, second, ... failed step in a row; from the sixth on,
// the last value.
inline constexpr std::array<int, 6> backoffMinutes{1, 2, 5, 15, 30, 60};

// Seconds until the next attempt after `failures` failed steps in a row (1 after the first), never
// later than the refresh interval of `hours` would make it. No failure gives the refresh interval.
double backoffSeconds(int failures, int hours);

// However often the network comes and goes, a site is asked for at most once in this many seconds.
inline constexpr double minimumSpacing = 60;

// Seconds to hold back a retry that the network's return asked for, given the seconds since the last
// request for the site started: none once the spacing has passed.
double holdBack(double secondsSinceLastRequest);

} // namespace NightcastKit::ChartRetry
