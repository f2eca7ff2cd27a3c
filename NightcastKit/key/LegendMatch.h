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
// re-encoded chart. Some entries of different rows are closer than that (4F8FCF and 4E8ECE, C7C7C7 and
// C6C6C6), so a pixel only ever counts as the key colour nearest to it.
inline constexpr int defaultTolerance = 3;

// The entries whose colour is the key colour nearest to `pixel`, in key order, one per section at most (the
// first of a section's equal swatches). A pixel that is a key colour names only that colour's entries; one
// within `tolerance` in every channel of some key colour names that colour's entries when no other key
// colour is as near, and nothing when two are. Several rows share colours, so one pixel can name several
// entries, but never two of one row. A transparent pixel matches nothing.
QList<LegendMatch> matches(const QList<LegendSection>& sections, QRgb pixel,
                           int tolerance = defaultTolerance);

// The matches' texts, one per line; empty when nothing matched.
QString describe(const QList<LegendMatch>& matches);

} // namespace LegendMatching

} // namespace NightcastKit
