#pragma once

#include "NightcastKit/key/Units.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace NightcastMonitor {

// What an overview shows and where, worked out from its inputs; the window and its copy both use these,
// so the copied image is the grid as it stands on screen.
namespace OverviewValues {

inline constexpr int maximumSites = 12;
inline constexpr int maximumColumns = 3;
// Below this a chart's labels can no longer be read, so the grid drops a column instead.
inline constexpr qreal minimumCellWidth = 360;
inline constexpr qreal spacing = 8;
inline constexpr qreal nameHeight = 22;
inline constexpr qreal lineHeight = 18;

// The recents, newest first, at most maximumSites; keys the catalog no longer knows stay.
QStringList defaultSites(const QString& recentsJSON);
// A stored set read back: text entries only, no repeats, at most maximumSites.
QStringList validSites(const QStringList& keys);

// Columns that fit `width` with every cell at least minimumCellWidth wide: 1 to maximumColumns.
int columns(qreal width);
// The width of each of `columns` cells sharing `width`.
qreal cellWidth(qreal width, int columns);
// The chart scaled to `width` with its proportions kept.
QSizeF chartSize(QSizeF natural, qreal width);
// A cell of `width` for a chart of `natural` size: name, chart, age line, error line.
qreal cellHeight(QSizeF natural, qreal width);

// Each cell's rectangle for charts of the given natural sizes laid out in `width`, row by row; a row is
// as tall as its tallest cell.
QList<QRectF> cellRects(const QList<QSizeF>& naturals, qreal width);
// The height the grid of those cells needs.
qreal gridHeight(const QList<QSizeF>& naturals, qreal width);

// The site's display name, the user's own sites' included, or its key when no catalog knows it.
QString siteName(const QString& key);

// The key's units: the preference, or under automatic the first site's; `mixed` when under automatic the
// sites' countries use both systems, so the key has to say which it shows.
struct KeyUnits
{
    NightcastKit::Units units = NightcastKit::Units::imperial;
    bool mixed = false;

    friend bool operator==(const KeyUnits&, const KeyUnits&) = default;
};
KeyUnits keyUnits(const QStringList& keys, const QString& unitsPreference);
// The line above the key: empty unless the units are mixed.
QString keyTitle(const KeyUnits& units, const QStringList& keys);

// `keys` with the entry at `from` moved to `to`; out-of-range indexes change nothing.
QStringList moved(QStringList keys, int from, int to);

} // namespace OverviewValues

} // namespace NightcastMonitor
