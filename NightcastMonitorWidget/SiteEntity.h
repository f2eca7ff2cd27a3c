#pragma once

#include <QCoreApplication>
#include <QHashFunctions>
#include <QString>

namespace NightcastMonitorWidget {

// A site as the widget's configuration offers and stores it: by key, shown by its display name.
struct SiteEntity
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::SiteEntity)

public:
    // The site key; what a configuration keeps.
    QString id;
    // The site's display name: site name, comma, region name.
    QString name;

    static QString typeDisplayName() { return tr("Site"); }
    // What a list of sites shows for this one: the name alone, without subtitle or image.
    QString displayTitle() const { return name; }

    friend bool operator==(const SiteEntity&, const SiteEntity&) = default;
};

inline size_t qHash(const SiteEntity& entity, size_t seed = 0) noexcept
{
    return qHashMulti(seed, entity.id, entity.name);
}

} // namespace NightcastMonitorWidget
