/*
 * Computes an overview's layout and the choices that depend on its site keys, without keeping
 * state of its own. For the layout, the width gives the column count, that gives the cell width,
 * and cellRects turns the natural sizes into rectangles. The grid widget and the copied image both
 * use these functions, so a change here moves both. The rest cleans and reorders key lists, names
 * sites and picks the units of the colour key; names and units are read from the catalog of
 * OwnSitesStore on each call.
 */
#include "Nightcast_Monitor/overview/OverviewValues.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace NightcastKit;

namespace NightcastMonitor::OverviewValues {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::OverviewValues)
};

// None for a key the catalog does not know, which lets callers tell that apart from a resolved
// unit.
std::optional<Units> siteUnits(const Catalog& catalog, const QString& key, UnitsPreference preference)
{
    const auto location = catalog.location(key);
    if (!location)
        return std::nullopt;
    return preference.resolved(location->country);
}

} // namespace

QStringList defaultSites(const QString& recentsJSON)
{
    return validSites(Recents::keys(recentsJSON));
}

// Keeps the first of any duplicates and the given order. Empty and repeated keys do not use up a
// place, and a key unknown to the catalog is kept.
QStringList validSites(const QStringList& keys)
{
    QStringList sites;
    for (const QString& key : keys) {
        if (sites.size() == maximumSites)
            break;
        if (!key.isEmpty() && !sites.contains(key))
            sites.append(key);
    }
    return sites;
}

int columns(qreal width)
{
    // n cells need n minimum widths but only n - 1 gaps, so one gap is added before dividing. Were
    // the minimum 200 and the gap 10, a width of 410 would give 420 / 210 = 2 and 409 would give
    // 1.
    const int fit = int(std::floor((width + spacing) / (minimumCellWidth + spacing)));
    return std::clamp(fit, 1, maximumColumns);
}

qreal cellWidth(qreal width, int columns)
{
    // Held to at least 1 so that a very narrow window never yields a zero or negative width.
    return std::max<qreal>(1, (width - (columns - 1) * spacing) / columns);
}

QSizeF chartSize(QSizeF natural, qreal width)
{
    // Guards the division below, and the negated tests catch NaN as well. An unknown size takes
    // the full width and no height.
    if (!(natural.width() > 0) || !(natural.height() > 0))
        return QSizeF(width, 0);
    // A natural size of 800 by 400 in a width of 301 gives 150.5, rounded to 151.
    return QSizeF(width, std::round(width * natural.height() / natural.width()));
}

qreal cellHeight(QSizeF natural, qreal width)
{
    return nameHeight + chartSize(natural, width).height() + 2 * lineHeight;
}

// Returns one rectangle per natural size in the same order; callers index both lists alike.
QList<QRectF> cellRects(const QList<QSizeF>& naturals, qreal width)
{
    const int count = columns(width);
    const qreal cell = cellWidth(width, count);
    QList<QRectF> rects;
    qreal top = 0;
    // With 3 columns and 7 sizes the rows are 0 to 2, 3 to 5 and 6 alone, each as high as its
    // tallest cell.
    for (qsizetype rowStart = 0; rowStart < naturals.size(); rowStart += count) {
        qreal rowHeight = 0;
        const qsizetype rowEnd = std::min(naturals.size(), rowStart + count);
        for (qsizetype i = rowStart; i < rowEnd; ++i)
            rowHeight = std::max(rowHeight, cellHeight(naturals.at(i), cell));
        for (qsizetype i = rowStart; i < rowEnd; ++i)
            rects.append(QRectF((i - rowStart) * (cell + spacing), top, cell, rowHeight));
        top += rowHeight + spacing;
    }
    return rects;
}

qreal gridHeight(const QList<QSizeF>& naturals, qreal width)
{
    const QList<QRectF> rects = cellRects(naturals, width);
    // Taken from the last rectangle, so no spacing is counted below the final row.
    return rects.isEmpty() ? 0 : rects.last().bottom();
}

QString siteName(const QString& key)
{
    // The user's own sites are named as a chart window names them.
    if (const auto location = OwnSitesStore::catalog().location(key))
        return location->displayName();
    return key;
}

KeyUnits keyUnits(const QStringList& keys, const QString& unitsPreference)
{
    // Text that is not a known preference counts as automatic.
    const UnitsPreference preference =
        UnitsPreference::fromRawValue(unitsPreference).value_or(UnitsPreference::automatic);
    if (preference != UnitsPreference::automatic || keys.isEmpty())
        return {.units = preference.resolved(std::nullopt)};
    // A first site outside the catalog resolves as a chart window on it would.
    const Catalog catalog = OwnSitesStore::catalog();
    const Units first =
        siteUnits(catalog, keys.first(), preference).value_or(preference.resolved(std::nullopt));
    // Sites the catalog does not know are skipped, so they cannot make the key mixed.
    const bool mixed = std::any_of(keys.cbegin(), keys.cend(), [&](const QString& key) {
        const auto units = siteUnits(catalog, key, preference);
        return units && *units != first;
    });
    return {.units = first, .mixed = mixed};
}

QString keyTitle(const KeyUnits& units, const QStringList& keys)
{
    // Only a mixed overview needs telling whose units the key follows. The keys must be the list
    // given to keyUnits, as the first one is named.
    if (!units.mixed || keys.isEmpty())
        return {};
    const QString name = siteName(keys.first());
    return units.units == Units::metric ? Texts::tr("Key in metric units, as for %1").arg(name)
                                        : Texts::tr("Key in imperial units, as for %1").arg(name);
}

QStringList moved(QStringList keys, int from, int to)
{
    // An index out of range leaves the order as it was. Otherwise moving 0 to 2 turns a, b, c, d
    // into b, c, a, d.
    if (from < 0 || from >= keys.size() || to < 0 || to >= keys.size())
        return keys;
    keys.move(from, to);
    return keys;
}

} // namespace NightcastMonitor::OverviewValues
