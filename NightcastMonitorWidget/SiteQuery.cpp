/*
 * Turns catalog locations into SiteEntity values, found by key, by search text or as suggestions.
 * It keeps no state between calls, and only the suggestions read the shared settings. All three go
 * through entity(), so one site gives equal values whichever way it was found.
 */
#include "NightcastMonitorWidget/SiteQuery.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <algorithm>

namespace NightcastMonitorWidget {

using NightcastKit::Catalog;
using NightcastKit::SiteLocation;

SiteEntity SiteQuery::entity(const SiteLocation& location)
{
    return SiteEntity{location.site.key, location.displayName()};
}

QList<SiteEntity> SiteQuery::entities(const QStringList& identifiers) const
{
    const Catalog& catalog = NightcastKit::OwnSitesStore::catalog();
    QList<SiteEntity> result;
    for (const auto& identifier : identifiers) {
        // The result can be shorter than the input, so positions need not match; a repeated
        // identifier is repeated.
        if (const auto location = catalog.location(identifier))
            result.append(entity(*location));
    }
    return result;
}

QList<SiteEntity> SiteQuery::entitiesMatching(const QString& text) const
{
    QList<SiteEntity> result;
    for (const auto& location : NightcastKit::OwnSitesStore::catalog().search(text, searchLimit))
        result.append(entity(location));
    return result;
}

QList<SiteEntity> SiteQuery::suggestedEntities() const
{
    const Catalog& catalog = NightcastKit::OwnSitesStore::catalog();
    const auto store = NightcastKit::AppGroup::defaults();
    // Refreshes the store before both the recents and the default site are read from it.
    store->sync();
    QList<SiteLocation> locations =
        NightcastKit::Recents::locations(NightcastKit::sharedRecentsJSON(*store), catalog);
    // A default key the catalog does not know adds nothing.
    if (const auto defaultSite = catalog.location(NightcastKit::sharedSiteKey(*store))) {
        const bool listed =
            std::any_of(locations.cbegin(), locations.cend(), [&](const SiteLocation& location) {
                return location.site.key == defaultSite->site.key;
            });
        // Recents A, B with default B stay A, B; with default C they become A, B, C.
        if (!listed)
            locations.append(*defaultSite);
    }
    QList<SiteEntity> result;
    for (const auto& location : locations)
        result.append(entity(location));
    return result;
}

} // namespace NightcastMonitorWidget
