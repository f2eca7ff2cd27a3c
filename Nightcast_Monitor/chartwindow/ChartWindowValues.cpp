#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/Catalog.h"
#include "NightcastKit/ChartAge.h"
#include "NightcastKit/OwnSitesStore.h"
#include "NightcastKit/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::ChartWindowValues {

QString effectiveSiteKey(const QString& windowSiteKey, const QString& defaultSiteKey)
{
    return windowSiteKey.isEmpty() ? defaultSiteKey : windowSiteKey;
}

QString title(const QString& siteKey)
{
    if (const auto location = NightcastKit::OwnSitesStore::catalog().location(siteKey))
        return location->displayName();
    return NightcastKit::AppIdentity::displayName;
}

NightcastKit::Units resolvedUnits(const QString& siteKey, const QString& unitsPreference)
{
    const auto preference = NightcastKit::UnitsPreference::fromRawValue(unitsPreference)
                                .value_or(NightcastKit::UnitsPreference::automatic);
    const auto location = NightcastKit::OwnSitesStore::catalog().location(siteKey);
    return preference.resolved(location ? std::optional(location->country) : std::nullopt);
}

QString statusText(const StatusInputs& inputs, const QDateTime& now)
{
    if (!inputs.hasImage || !inputs.fetchedAt)
        return inputs.isLoading ? u"Updating…"_s : QString();
    const QString when = NightcastKit::ChartAge::when(*inputs.fetchedAt, now);
    if (inputs.isLoading) {
        return inputs.showsStoredChart ? u"Updating… Showing the chart from "_s + when
                                       : u"Updating… Last updated "_s + when;
    }
    if (inputs.errorMessage) {
        return inputs.showsStoredChart
                   ? u"Offline: showing the chart from "_s + when + u" — "_s + *inputs.errorMessage
                   : u"Update failed: "_s + *inputs.errorMessage + u" — showing the chart from "_s + when;
    }
    return inputs.showsStoredChart ? u"Showing the chart from "_s + when : u"Updated "_s + when;
}

QString statusText(const ChartModel& model, const QDateTime& now)
{
    return statusText({.hasImage = !model.image().isNull(),
                       .fetchedAt = model.fetchedAt(),
                       .errorMessage = model.errorMessage(),
                       .isLoading = model.isLoading(),
                       .showsStoredChart = model.showsStoredChart()},
                      now);
}

QString loadIdentity(const QString& siteKey, int refreshHours, int reloadCount)
{
    return siteKey + u'|' + QString::number(refreshHours) + u'|' + QString::number(reloadCount);
}

} // namespace NightcastMonitor::ChartWindowValues
