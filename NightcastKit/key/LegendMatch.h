#pragma once

#include "NightcastKit/key/Legend.h"

#include <QColor>
#include <QList>
#include <QString>

namespace NightcastKit {

// A colour key entry whose colour is the one looked up.
struct LegendMatch
{
    int section = 0; // index into the sections searched
    int swatch = 0;  // index into that section's swatches
    QString title;   // the section's title
    QString label;   // the swatch's label

    // "Row: entry", for example "Transparency: Above Average".
    QString text() const;

    friend bool operator==(const LegendMatch&, const LegendMatch&) = default;
};

namespace LegendMatching {

// How far each of red, green and blue may be from a swatch's colour and still count as it: enough for a
// re-encoded chart, less than the smallest step between two different entries' colours (C2C2C2 and
// C7C7C7), so no entry is named for its neighbour's colour.
inline constexpr int defaultTolerance = 3;

// In each section, the swatch nearest to `pixel` among those within `tolerance` in every channel (the
// first of equally near ones), in key order. Several rows share colours, so one pixel can name several
// entries, but never two of one row. A transparent pixel matches nothing.
QList<LegendMatch> matches(const QList<LegendSection>& sections, QRgb pixel,
                           int tolerance = defaultTolerance);

// The matches' texts, one per line; empty when nothing matched.
QString describe(const QList<LegendMatch>& matches);

} // namespace LegendMatching

} // namespace NightcastKit
