#include "NightcastKit/key/NightVision.h"

#include "NightcastKit/key/Legend.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace NightcastKit::NightVision {

QRgb redForLuminance(QRgb colour)
{
    // Integer weights of 0.299, 0.587 and 0.114 over 1000, rounded: white stays full red.
    const int luminance = (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour) + 500) / 1000;
    return qRgba(luminance, 0, 0, qAlpha(colour));
}

QColor redForLuminance(const QColor& colour)
{
    return QColor::fromRgba(redForLuminance(colour.rgba()));
}

namespace {

QHash<QRgb, int> computeKeyReds()
{
    // Each row, turned to run from its darker end to its brighter one, is a chain: every entry at least
    // `spread` above the one before. Starting from luminance, entries are raised until every chain holds
    // (rows share colours, so one raise can call for another), then the whole key is pressed back into
    // the reds there are. Twelve leaves at least keyStep after the pressing; the test checks it.
    constexpr int spread = 12;
    QList<QList<QRgb>> chains;
    QHash<QRgb, int> reds;
    for (const Units units : {Units::imperial, Units::metric}) {
        for (const LegendSection& section : Legend::sections(units)) {
            QList<QRgb> chain;
            for (const LegendSwatch& swatch : section.swatches) {
                const LegendSwatch::Rgb rgb = swatch.rgb();
                const QRgb colour = qRgb(int(std::lround(rgb.red * 255)), int(std::lround(rgb.green * 255)),
                                         int(std::lround(rgb.blue * 255)));
                chain.append(colour);
                reds.insert(colour, qRed(redForLuminance(colour)));
            }
            if (chain.size() > 1 && reds.value(chain.last()) < reds.value(chain.first()))
                std::reverse(chain.begin(), chain.end());
            chains.append(chain);
        }
    }
    // A chain of n entries raises nothing more after n rounds; a key whose rows ran against each other
    // would never settle, and keeps its luminance.
    bool settled = false;
    for (qsizetype round = 0; round <= reds.size() && !settled; ++round) {
        settled = true;
        for (const QList<QRgb>& chain : std::as_const(chains)) {
            for (qsizetype i = 1; i < chain.size(); ++i) {
                const int least = reds.value(chain[i - 1]) + spread;
                if (reds.value(chain[i]) < least) {
                    reds[chain[i]] = least;
                    settled = false;
                }
            }
        }
    }
    if (!settled) {
        for (auto it = reds.begin(); it != reds.end(); ++it)
            it.value() = qRed(redForLuminance(it.key()));
        return reds;
    }
    int low = 255;
    int high = 0;
    for (const int red : std::as_const(reds)) {
        low = std::min(low, red);
        high = std::max(high, red);
    }
    if (high > 255) {
        for (int& red : reds)
            red = low + int(std::lround(double(red - low) * (255 - low) / (high - low)));
    }
    return reds;
}

const QHash<QRgb, int>& keyReds()
{
    static const QHash<QRgb, int> reds = computeKeyReds();
    return reds;
}

} // namespace

std::optional<int> keyRed(QRgb colour)
{
    const auto& reds = keyReds();
    const auto it = reds.constFind(colour | 0xFF000000u);
    if (it == reds.cend())
        return std::nullopt;
    return *it;
}

QRgb redFor(QRgb colour)
{
    if (qAlpha(colour) == 255) {
        if (const auto red = keyRed(colour))
            return qRgb(*red, 0, 0);
    }
    return redForLuminance(colour);
}

QImage toRed(const QImage& image)
{
    if (image.isNull())
        return image;
    // Unpremultiplied pixels keep the luminance of translucent edges right; the result is converted back.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = redFor(line[x]);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool isRedOnly(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qGreen(line[x]) > greenBlueThreshold || qBlue(line[x]) > greenBlueThreshold)
                return false;
        }
    }
    return true;
}

} // namespace NightcastKit::NightVision
