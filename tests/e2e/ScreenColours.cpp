/*
 * Recognises a chart on a screenshot by its colours: mainColours() takes the reference counts from
 * the chart, and showsColours() looks for them on the screen. Both force the alpha byte to 0xff,
 * so their keys match.
 */
#include "tests/e2e/ScreenColours.h"

#include <algorithm>

namespace NightcastTest {

QHash<QRgb, int> mainColours(const QImage& image)
{
    QHash<QRgb, int> counts;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    // A 1242 x 292 chart has 362664 pixels, so a colour needs 3626.
    const int least = pixels.width() * pixels.height() / 100;
    QHash<QRgb, int> main;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() >= least)
            main.insert(it.key(), it.value());
    return main;
}

bool showsColours(const QImage& screen, const QHash<QRgb, int>& colours, int share)
{
    QHash<QRgb, int> counts;
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (colours.contains(line[x] | 0xff000000u))
                ++counts[line[x] | 0xff000000u];
    }
    // With share 4, a colour counted 4000 times needs 1000 here. An empty `colours` passes, so
    // callers check its size first.
    return std::all_of(colours.keyBegin(), colours.keyEnd(),
                       [&](QRgb colour) { return counts.value(colour) * share >= colours.value(colour); });
}

} // namespace NightcastTest
