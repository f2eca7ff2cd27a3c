#pragma once

// Stored charts as a later start finds them. Header-only: tests that use it link NightcastKit already.

#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/chart/Starvault.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace NightcastTest {

// Moves the date of the site's stored chart one cache-bust slot back, as a start after the next half-hour
// began finds it: no longer what a download would bring, so shown as stored while its download runs.
// Gives the new date; none when nothing is stored or it could not be written.
inline std::optional<QDateTime>
storeInTheSlotBefore(const QString& key, NightcastKit::ChartStore store = NightcastKit::ChartStore())
{
    const auto stored = store.read(key);
    if (!stored)
        return std::nullopt;
    const QDateTime earlier =
        stored->chart.fetchedAt.addSecs(-qint64(NightcastKit::Starvault::cacheBustInterval));
    if (!store.write(key, NightcastKit::ChartImage{stored->chart.data, earlier}))
        return std::nullopt;
    return earlier;
}

} // namespace NightcastTest
