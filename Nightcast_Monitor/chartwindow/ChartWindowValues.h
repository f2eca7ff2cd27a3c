#pragma once

#include "NightcastKit/Units.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace NightcastMonitor {

class ChartModel;

// What a chart window shows, worked out from its inputs; the window recomputes these whenever an input
// changes.
namespace ChartWindowValues {

// The window's own site when one was chosen for it, else the default site.
QString effectiveSiteKey(const QString& windowSiteKey, const QString& defaultSiteKey);

// The site's display name, or "Nightcast Monitor" for a key the catalog does not know.
QString title(const QString& siteKey);

// The stored units preference ("automatic", "imperial", "metric"; any other text counts as automatic)
// resolved against the site's country; a site outside the catalog resolves automatic to imperial.
NightcastKit::Units resolvedUnits(const QString& siteKey, const QString& unitsPreference);

// "Update failed: <message>" while an older chart is still shown, else "Updated <short time>" once a
// chart arrived, else nothing. A failure without a chart shows in the canvas instead.
QString statusText(bool hasImage, const std::optional<QDateTime>& fetchedAt,
                   const std::optional<QString>& errorMessage);
QString statusText(const ChartModel& model);

// The load loop runs for one site, refresh setting and reload; any change of these restarts it.
QString loadIdentity(const QString& siteKey, int refreshHours, int reloadCount);

} // namespace ChartWindowValues

} // namespace NightcastMonitor
