#pragma once

#include <QDateTime>
#include <QString>

namespace NightcastKit::ChartAge {

// How long ago, in words: "just now", "1 minute ago", "3 hours ago", "2 days ago". Whole units, rounded
// down; hours up to two days, days after that. A time in the future reads as just now.
QString ago(const QDateTime& then, const QDateTime& now);

// When and how long ago, in local time: "today at 10:57 (3 hours ago)", "19 Dec at 22:30 (12 hours
// ago)", with the year when it is not this year's.
QString when(const QDateTime& then, const QDateTime& now);

} // namespace NightcastKit::ChartAge
