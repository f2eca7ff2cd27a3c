#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/Catalog.h"
#include "NightcastKit/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::ChartWindowValues {

QString effectiveSiteKey(const QString& windowSiteKey, const QString& defaultSiteKey)
{
    return windowSiteKey.isEmpty() ? defaultSiteKey : windowSiteKey;
}

QString title(const QString& siteKey)
{
    if (const auto location = NightcastKit::Catalog::bundled().location(siteKey))
        return location->displayName();
    return NightcastKit::AppIdentity::displayName;
}

NightcastKit::Units resolvedUnits(const QString& siteKey, const QString& unitsPreference)
{
    const auto preference = NightcastKit::UnitsPreference::fromRawValue(unitsPreference)
                                .value_or(NightcastKit::UnitsPreference::automatic);
    const auto location = NightcastKit::Catalog::bundled().location(siteKey);
    return preference.resolved(location ? std::optional(location->country) : std::nullopt);
}

QString statusText(bool hasImage, const std::optional<QDateTime>& fetchedAt,
                   const std::optional<QString>& errorMessage)
{
    if (errorMessage && hasImage)
        return QCoreApplication::translate("NightcastMonitor::ChartWindowValues", "Update failed: %1")
            .arg(*errorMessage);
    if (fetchedAt)
        return QCoreApplication::translate("NightcastMonitor::ChartWindowValues", "Updated %1")
            .arg(QLocale().toString(fetchedAt->toLocalTime().time(), QLocale::ShortFormat));
    return {};
}

QString statusText(const ChartModel& model)
{
    return statusText(!model.image().isNull(), model.fetchedAt(), model.errorMessage());
}

QString loadIdentity(const QString& siteKey, int refreshHours, int reloadCount)
{
    return siteKey + u'|' + QString::number(refreshHours) + u'|' + QString::number(reloadCount);
}

} // namespace NightcastMonitor::ChartWindowValues
