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
    if (qAlpha(pixel) == 0)
        return result;
    const auto channel = [](double value) { return int(std::lround(value * 255)); };
    for (int s = 0; s < sections.size(); ++s) {
        const LegendSection& section = sections.at(s);
        int best = -1;
        int bestDistance = tolerance + 1;
        for (int w = 0; w < section.swatches.size(); ++w) {
            const LegendSwatch::Rgb rgb = section.swatches.at(w).rgb();
            const int distance = std::max({std::abs(channel(rgb.red) - qRed(pixel)),
                                           std::abs(channel(rgb.green) - qGreen(pixel)),
                                           std::abs(channel(rgb.blue) - qBlue(pixel))});
            if (distance < bestDistance) {
                best = w;
                bestDistance = distance;
            }
        }
        if (best >= 0)
            result.append(LegendMatch{s, best, section.title, section.swatches.at(best).label});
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
