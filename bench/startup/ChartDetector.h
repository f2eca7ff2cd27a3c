#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <array>
#include <cstdint>

namespace StartupBench {

// What a window must hold to count as showing the chart: enough pixels in the colour key's own colours
// (the chart service paints its forecast blocks in them) and enough of the chart's background. The key
// alone has the first without the second, a placeholder the second without the first.
class ChartSignature
{
public:
    // Learns the background and the amounts from a chart as the service sends it; a window must show at
    // least a third of each, so a chart drawn at three quarters of its size still counts.
    static ChartSignature fromChart(const QImage& chart);

    ChartSignature(QList<QRgb> palette, QRgb background, std::int64_t minimumPalettePixels,
                   std::int64_t minimumBackgroundPixels);

    bool inPalette(std::uint32_t rgb) const;
    QRgb background() const { return m_background; }
    std::int64_t minimumPalettePixels() const { return m_minimumPalette; }
    std::int64_t minimumBackgroundPixels() const { return m_minimumBackground; }

private:
    // Open addressing over the key's few dozen colours: the poller looks up every pixel it grabs.
    static constexpr std::size_t tableSize = 1024;
    static std::size_t slotOf(std::uint32_t rgb) { return (rgb * 2654435761u) >> 22; }
    std::array<std::uint32_t, tableSize> m_table;
    QRgb m_background;
    std::int64_t m_minimumPalette;
    std::int64_t m_minimumBackground;
};

struct PixelCounts
{
    std::int64_t palette = 0;
    std::int64_t background = 0;
};

// The colour key's colours, both unit systems.
QList<QRgb> keyPalette();

// Counts 32-bit pixels laid out as 0x??RRGGBB words (X's 24-bit depth, QImage::Format_RGB32).
PixelCounts countPixels(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t wordsPerLine,
                        const ChartSignature& signature);
PixelCounts countPixels(const QImage& image, const ChartSignature& signature);

bool showsChart(const PixelCounts& counts, const ChartSignature& signature);

} // namespace StartupBench
