#pragma once

#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/key/Units.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace NightcastKit {

// Places a chart and, optionally, its colour key in a canvas and renders both into one flat image, for
// the widget and for copying.
namespace ChartComposer {

// The most memory one composed image may take: the image reader's own allocation limit, so an image the
// reader accepted cannot be blown up into one that exhausts memory.
inline constexpr qint64 maxImageBytes = 128 * 1024 * 1024;

// Rectangles in the canvas's coordinates with the origin at the bottom-left corner, y growing upwards.
struct Layout
{
    QRectF chart;
    std::optional<QRectF> key;

    friend bool operator==(const Layout&, const Layout&) = default;
};

enum class Interpolation
{
    // Nearest neighbour: chart pixels are repeated, never blended.
    none,
    // Smooth scaling.
    high,
};

// The chart (natural size `chartSize`, both sides positive) fitted to the canvas width and, with the
// key, the key under it at 212 per chart width; shrunk and centred when the height does not suffice.
Layout layout(QSizeF chartSize, QSizeF size, bool showKey);

// `preferred` when an image of `size` logical pixels at that scale stays within maxImageBytes, else 1
// when that does; none when even scale 1 would pass it.
std::optional<qreal> affordableScale(QSizeF size, qreal preferred);

// The scale the key is rendered at for a chart of `chartSize` in a canvas of `size` at `scale`: the
// canvas's device pixels over the key's width, at most 2 (the copy image takes it pixel for pixel). So
// the key's bitmap is never larger than the part of the canvas it is drawn into, however wide the chart.
qreal keyScale(QSizeF chartSize, QSizeF size, qreal scale);

// A new image of `size` logical pixels at `scale` device pixels each (Format_ARGB32_Premultiplied,
// sRGB) showing the chart on black and, if asked for and it could be drawn, the key (rendered at
// keyScale, its labels chosen against `labels`). None when the canvas or the chart is empty, the image would
// take more than maxImageBytes, or it cannot be made.
std::optional<QImage> compose(const QImage& chart, Units units, bool showKey, QSizeF size, qreal scale,
                              Interpolation interpolation,
                              LegendPainter::LabelContrast labels = LegendPainter::LabelContrast::colours);

} // namespace ChartComposer

// The image the application copies.
namespace ChartCopy {

// Without the key, the chart itself (shared, not copied); with it, the chart at its natural size over
// its key, at scale 2 without smoothing, or at scale 1 when scale 2 would pass the composer's budget.
// None when even scale 1 would.
std::optional<QImage> image(const QImage& chart, Units units, bool withKey);

} // namespace ChartCopy

} // namespace NightcastKit
