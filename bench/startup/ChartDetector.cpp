/*
 * Decides from pixel colours whether an image shows the chart. The swatch colours of the key go
 * into a small hash table inside ChartSignature, and a reference chart supplies the background
 * colour and the least amount of each kind. countPixels then sorts an image's pixels into palette,
 * background and neither, and showsChart compares the two sums with the signature's minimums.
 * Colours are compared as 0x00RRGGBB, so each entry point masks off the top byte first.
 */
#include "bench/startup/ChartDetector.h"

#include "NightcastKit/key/Legend.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace StartupBench {

namespace {

// No colour of the key is this: 0xff in the top byte never occurs among 0x00RRGGBB values.
constexpr std::uint32_t emptySlot = 0xffffffffu;

// Clamping keeps the result within 0 to 255, so a channel cannot spill into its neighbour when
// keyPalette shifts it. Halves round up: 0.5 gives 127.5 and so 128.
std::uint32_t channel(double value)
{
    return std::uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

QList<QRgb> keyPalette()
{
    // The set drops colours that both unit systems or several sections share; the order of the
    // returned list is unspecified.
    QSet<QRgb> colours;
    for (const NightcastKit::Units units : {NightcastKit::Units::metric, NightcastKit::Units::imperial}) {
        for (const NightcastKit::LegendSection& section : NightcastKit::Legend::sections(units)) {
            for (const NightcastKit::LegendSwatch& swatch : section.swatches) {
                const auto rgb = swatch.rgb();
                colours.insert((channel(rgb.red) << 16) | (channel(rgb.green) << 8) | channel(rgb.blue));
            }
        }
    }
    return QList<QRgb>(colours.cbegin(), colours.cend());
}

ChartSignature::ChartSignature(QList<QRgb> palette, QRgb background, std::int64_t minimumPalettePixels,
                               std::int64_t minimumBackgroundPixels)
    : m_background(background & 0xffffffu)
    , m_minimumPalette(std::max<std::int64_t>(1, minimumPalettePixels))
    , m_minimumBackground(std::max<std::int64_t>(1, minimumBackgroundPixels))
{
    // Linear probing needs free slots: inPalette stops a failed search only at an empty one, so
    // the palette must hold fewer than tableSize distinct colours.
    m_table.fill(emptySlot);
    for (const QRgb colour : palette) {
        const std::uint32_t rgb = colour & 0xffffffu;
        std::size_t slot = slotOf(rgb);
        while (m_table[slot] != emptySlot && m_table[slot] != rgb)
            slot = (slot + 1) % tableSize;
        m_table[slot] = rgb;
    }
}

bool ChartSignature::inPalette(std::uint32_t rgb) const
{
    for (std::size_t slot = slotOf(rgb);; slot = (slot + 1) % tableSize) {
        if (m_table[slot] == rgb)
            return true;
        if (m_table[slot] == emptySlot)
            return false;
    }
}

ChartSignature ChartSignature::fromChart(const QImage& chart)
{
    const QList<QRgb> palette = keyPalette();
    // Only the lookup table of this one is used; its background and minimums are placeholders.
    const ChartSignature paletteOnly(palette, 0, 1, 1);
    const QImage pixels = chart.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, std::int64_t> others;
    std::int64_t inPalette = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb rgb = line[x] & 0xffffffu;
            if (paletteOnly.inPalette(rgb))
                ++inPalette;
            else
                ++others[rgb];
        }
    }
    // The background is the commonest colour that is not the key's.
    QRgb background = 0;
    std::int64_t backgroundCount = 0;
    for (auto it = others.cbegin(); it != others.cend(); ++it) {
        if (it.value() > backgroundCount) {
            background = it.key();
            backgroundCount = it.value();
        }
    }
    // A third of 3000 palette pixels is 1000. Integer division turns a count of 2 into 0, which
    // the constructor raises to 1, so an image with none of a colour kind cannot pass.
    return ChartSignature(palette, background, inPalette / 3, backgroundCount / 3);
}

PixelCounts countPixels(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t wordsPerLine,
                        const ChartSignature& signature)
{
    PixelCounts counts;
    const std::uint32_t background = signature.background();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* line = pixels + y * wordsPerLine;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = line[x] & 0xffffffu;
            if (rgb == background)
                ++counts.background;
            else if (signature.inPalette(rgb))
                ++counts.palette;
        }
    }
    return counts;
}

PixelCounts countPixels(const QImage& image, const ChartSignature& signature)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // RGB32 lines are whole 32-bit words, so the division by 4 is exact.
    return countPixels(reinterpret_cast<const std::uint32_t*>(pixels.constBits()), pixels.width(),
                       pixels.height(), pixels.bytesPerLine() / 4, signature);
}

bool showsChart(const PixelCounts& counts, const ChartSignature& signature)
{
    return counts.palette >= signature.minimumPalettePixels() &&
           counts.background >= signature.minimumBackgroundPixels();
}

} // namespace StartupBench
