/*
 * Looks up which colour key entries a pixel stands for. A first pass over all sections settles on
 * one nearest key colour, or on none; a second collects the entries that have exactly this colour,
 * in key order. The resulting matches carry their own title and label, so they can be turned into
 * text without the sections.
 */
#include "NightcastKit/key/LegendMatch.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace NightcastKit {

QString LegendMatch::text() const
{
    return title + u": "_s + label;
}

namespace LegendMatching {

QList<LegendMatch> matches(const QList<LegendSection>& sections, QRgb pixel, int tolerance)
{
    QList<LegendMatch> result;
    // Only full transparency is turned away; a translucent pixel is compared by its red, green and
    // blue alone.
    if (qAlpha(pixel) == 0)
        return result;
    const auto channel = [](double value) { return int(std::lround(value * 255)); };
    const auto colourOf = [&](const LegendSwatch& swatch) {
        const LegendSwatch::Rgb rgb = swatch.rgb();
        return qRgb(channel(rgb.red), channel(rgb.green), channel(rgb.blue));
    };
    const auto distanceTo = [pixel](QRgb colour) {
        // The largest channel difference counts, not the sum: 2, 3 and 1 apart gives 3, still
        // within a tolerance of 3.
        return std::max({std::abs(qRed(colour) - qRed(pixel)), std::abs(qGreen(colour) - qGreen(pixel)),
                         std::abs(qBlue(colour) - qBlue(pixel))});
    };

    // The key colour nearest to the pixel, over every row: a colour one row shares with another is the
    // same entry colour in both, so rows never compete for a pixel.
    int nearestDistance = tolerance + 1;
    // Equals no swatch colour, since qRgb sets alpha to 255.
    QRgb nearest = 0;
    bool tied = false;
    for (const LegendSection& section : sections) {
        for (const LegendSwatch& swatch : section.swatches) {
            const QRgb colour = colourOf(swatch);
            const int distance = distanceTo(colour);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = colour;
                // A strictly nearer colour voids an earlier tie, so the order of the swatches does
                // not matter.
                tied = false;
            } else if (distance == nearestDistance && colour != nearest) {
                tied = true;
            }
        }
    }
    if (nearestDistance > tolerance || tied)
        return result;

    for (int s = 0; s < sections.size(); ++s) {
        const LegendSection& section = sections.at(s);
        for (int w = 0; w < section.swatches.size(); ++w) {
            if (colourOf(section.swatches.at(w)) == nearest) {
                result.append(LegendMatch{s, w, section.title, section.swatches.at(w).label});
                // Leaves this section only; later ones may share the colour.
                break;
            }
        }
    }
    return result;
}

QString describe(const QList<LegendMatch>& matches)
{
    QStringList lines;
    for (const LegendMatch& match : matches)
        lines.append(match.text());
    return lines.join(QLatin1Char('\n'));
}

} // namespace LegendMatching

} // namespace NightcastKit
