#pragma once

#include "NightcastMonitorWidget/SiteEntity.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace NightcastKit {
struct SiteLocation;
}

namespace NightcastMonitorWidget {

// Finds the sites a widget can be configured with, in the bundled catalog. Every answer reads the shared
// store afresh, so suggestions follow the application's recents and default site. The answers come from
// memory and one small settings file, so they are plain calls rather than coroutines.
class SiteQuery
{
public:
    static constexpr qsizetype searchLimit = 40;

    static SiteEntity entity(const NightcastKit::SiteLocation& location);

    // The sites of the identifiers, in their order; identifiers the catalog does not know are left out.
    QList<SiteEntity> entities(const QStringList& identifiers) const;

    // The catalog's search for `text`, at most searchLimit sites, in catalog order.
    QList<SiteEntity> entitiesMatching(const QString& text) const;

    // The recent sites, newest first, then the default site when it is not among them already.
    QList<SiteEntity> suggestedEntities() const;
};

} // namespace NightcastMonitorWidget
