#pragma once

#include "NightcastKit/chart/ChartService.h"

#include <QCoroTask>
#include <QString>
#include <stop_token>

namespace NightcastKit::ChartDownloads {

// One download per site in flight: downloads a site's chart through `service`, or, when a download of
// that site is already running on this thread through the same network manager, waits for that one and
// shares its result or error. A stop ends only this caller's wait (it throws Cancelled); the transfer is
// aborted once no caller waits for it any more, and the next caller then starts a new one.
QCoro::Task<ChartImage> fetch(ChartService service, QString key, std::stop_token stop = {});

// Downloads of this thread still running (waited for or not yet finished aborting).
int running();

} // namespace NightcastKit::ChartDownloads
