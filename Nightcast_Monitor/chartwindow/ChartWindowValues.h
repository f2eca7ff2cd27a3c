#pragma once

#include "NightcastKit/key/Units.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace NightcastMonitor {

class ChartModel;

// What a load loop runs for: one site, refresh setting and reload count; any change of these restarts it.
struct LoadIdentity
{
    QString siteKey;
    int refreshHours = 0;
    int reloadCount = 0;

    friend bool operator==(const LoadIdentity&, const LoadIdentity&) = default;
};

// What a chart window shows, worked out from its inputs; the window recomputes these whenever an input
// changes.
namespace ChartWindowValues {

// The window's own site when one was chosen for it, else the default site.
QString effectiveSiteKey(const QString& windowSiteKey, const QString& defaultSiteKey);

// The site's display name, or "Nightcast Monitor" for a key the catalog does not know.
QString title(const QString& siteKey);

// The file name a saved or dragged chart is offered under: the title made safe as one file name on any
// desktop (no folder separators, control characters or characters other systems refuse, no leading dot,
// at most 120 characters), with ".png".
QString chartFileName(const QString& title);

// The stored units preference ("automatic", "imperial", "metric"; any other text counts as automatic)
// resolved against the site's country; a site outside the catalog resolves automatic to imperial.
NightcastKit::Units resolvedUnits(const QString& siteKey, const QString& unitsPreference);

// What the status line reads from the model.
struct StatusInputs
{
    bool hasImage = false;
    std::optional<QDateTime> fetchedAt;
    std::optional<QString> errorMessage;
    bool isLoading = false;
    bool showsStoredChart = false;
};

// The status line: what the window is doing and, whenever a chart is shown, when it is from and how old
// it is ("Updated today at 10:57 (3 hours ago)"; a stored chart: "Offline: showing the chart from 19 Dec
// at 22:30 (12 hours ago)" once its download failed). "Updating…" while a download runs. Without a
// chart and a download, nothing: a failure then shows in the canvas.
QString statusText(const StatusInputs& inputs, const QDateTime& now);
QString statusText(const ChartModel& model, const QDateTime& now);
// When statusText would next read differently with nothing but the clock moving on: the next change of
// its age or date (ChartAge::whenChangesAt); invalid while it shows none.
QDateTime statusChangesAt(const StatusInputs& inputs, const QDateTime& now);
QDateTime statusChangesAt(const ChartModel& model, const QDateTime& now);

// The identity of a window's loop: the refresh hours as stored, which the refresh rules validate.
LoadIdentity loadIdentity(const QString& siteKey, int refreshHours, int reloadCount);

} // namespace ChartWindowValues

} // namespace NightcastMonitor
