#pragma once

#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"

#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>
#include <stop_token>

namespace NightcastKit::ChartDownloads {

// One download per site in flight: downloads a site's chart through `service`, or, when a download of
// that site is already running on this thread through the same network manager, waits for that one and
// shares its result or error. A stop ends only this caller's wait (it throws Cancelled); the transfer is
// aborted once no caller waits for it any more, and the next caller then starts a new one.
QCoro::Task<ChartImage> fetch(ChartService service, QString key, std::stop_token stop = {});

// A site's chart as fetchSite brings it: the chart, and its image decoded off this thread (decodeChartImage;
// null when the bytes do not decode).
struct SiteChart
{
    ChartImage chart;
    QImage image;
};

// Whether a stored chart counts as a download made now: it was fetched in the current cache-bust slot,
// so a download would ask for the very address that brought it.
bool isCurrent(const ChartImage& stored, const QDateTime& now);

// How fetchSite treats what the store holds.
enum class StoredUse
{
    take,    // a current stored chart is the download
    checked, // the caller has just looked and found none current: looked at again only once locked
    reload,  // downloaded whatever is stored (still one process at a time)
};

// A site's current chart, one download per site for every process on the user's store: a chart `store`
// holds from the current slot (isCurrent) is taken as the download, as `use` says. Otherwise the site's lock
// in the store is taken first (waiting while another process downloads the site, though never longer than a
// whole transfer may last), the store is looked at again (that process may have stored the chart meanwhile),
// and the chart is downloaded as fetch() does; it is stored, and the lock let go, on a worker after it has
// been handed to the callers, unless this process emptied the store meanwhile. Without a store (the user
// keeps no charts) it is fetch() with the decoding. Waiters, stops and errors as fetch(). `now` is the moment
// whose slot is current (none: the wall clock's).
QCoro::Task<SiteChart> fetchSite(ChartService service, QString key, std::optional<ChartStore> store,
                                 StoredUse use, std::stop_token stop = {}, std::optional<QDateTime> now = {});

// Downloads of this thread still running (waited for or not yet finished aborting).
int running();

} // namespace NightcastKit::ChartDownloads
