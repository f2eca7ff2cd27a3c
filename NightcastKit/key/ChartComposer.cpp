/*
 * Fits a chart and an optional colour key into one canvas and paints both into a single image. The
 * layout works in bottom-left coordinates, and each rectangle is flipped just before it is
 * painted. Composing checks sizes and memory first, renders the key next, and only then lays out
 * the canvas, because a key that could not be made must not take up room. Copying is the same path
 * with a canvas sized so that nothing is shrunk.
 */
#include "NightcastKit/key/ChartComposer.h"

#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace NightcastKit {

namespace {

// Truncates a device length to whole pixels; none when it leaves no pixel or cannot be held in an int.
std::optional<int> pixelLength(qreal length)
{
    // Written as a negated test so that NaN is refused along with lengths below 1; converting NaN
    // or an oversized value to int would be undefined.
    if (!(length >= 1) || length >= qreal(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(length);
}

// A rectangle from the layout's bottom-left coordinates into the painter's top-left ones.
QRectF flipped(const QRectF& rect, qreal canvasHeight)
{
    // With a canvas 496 high, a key at y 30 and 106 high moves to 496 - 30 - 106 = 360, so its
    // lower edge stays 30 above the bottom.
    return QRectF(rect.x(), canvasHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

} // namespace

ChartComposer::Layout ChartComposer::layout(QSizeF chartSize, QSizeF size, bool showKey)
{
    const qreal canvasWidth = size.width();
    const qreal canvasHeight = size.height();
    qreal chartHeight = chartSize.height() * canvasWidth / chartSize.width();
    // The key scales with the chart, so it stays as wide as the chart: a 1242 wide chart on a 621
    // wide canvas halves 212 to 106.
    qreal keyHeight = showKey ? LegendLayout::height * canvasWidth / chartSize.width() : 0;
    qreal drawingWidth = canvasWidth;
    if (chartHeight + keyHeight > canvasHeight) {
        // One factor for both heights and the width keeps the proportions. Heights of 300 and 106
        // in a canvas 203 high give 0.5, so a width of 621 becomes 310.5 and x becomes 155.25.
        const qreal f = canvasHeight / (chartHeight + keyHeight);
        chartHeight *= f;
        keyHeight *= f;
        drawingWidth = canvasWidth * f;
    }
    const qreal x = (canvasWidth - drawingWidth) * 0.5;
    const qreal slack = canvasHeight - chartHeight - keyHeight;

    // The spare height is split equally below the key, between key and chart, and above the chart.
    // With 90 to spare in a height of 496, the key starts at 30 and a chart 300 high at 166.
    if (showKey) {
        return {QRectF(x, canvasHeight - slack / 3 - chartHeight, drawingWidth, chartHeight),
                QRectF(x, slack / 3, drawingWidth, keyHeight)};
    }
    return {QRectF(x, slack * 0.5, drawingWidth, chartHeight), std::nullopt};
}

std::optional<qreal> ChartComposer::affordableScale(QSizeF size, qreal preferred)
{
    for (const qreal scale : {preferred, 1.0}) {
        // Computed in floating point, so a huge size cannot overflow, and NaN fails both
        // comparisons. A size of 5000 by 4000 needs 320,000,000 bytes at scale 2, which is too
        // much, but 80,000,000 at scale 1.
        const qreal bytes = size.width() * scale * size.height() * scale * 4;
        if (bytes >= 0 && bytes <= qreal(maxImageBytes))
            return scale;
    }
    return std::nullopt;
}

qreal ChartComposer::keyScale(QSizeF chartSize, QSizeF size, qreal scale)
{
    if (!(chartSize.width() > 0))
        return 0;
    const Layout placed = layout(chartSize, size, true);
    const qreal drawn = placed.key ? placed.key->width() * scale : 0;
    // A 2484 wide chart drawn 621 wide at scale 2 covers 1242 device pixels, so its key is
    // rendered at 0.5.
    return std::min<qreal>(2, drawn / chartSize.width());
}

std::optional<QImage> ChartComposer::compose(const QImage& chart, Units units, bool showKey, QSizeF size,
                                             qreal scale, Interpolation interpolation,
                                             LegendPainter::LabelContrast labels)
{
    const auto pixelWidth = pixelLength(size.width() * scale);
    const auto pixelHeight = pixelLength(size.height() * scale);
    if (!pixelWidth || !pixelHeight)
        return std::nullopt;
    // Tested before the key or the canvas is allocated.
    if (qint64(*pixelWidth) * *pixelHeight * 4 > maxImageBytes)
        return std::nullopt;

    const QSizeF chartSize = chart.deviceIndependentSize();
    if (!(chartSize.width() > 0) || !(chartSize.height() > 0))
        return std::nullopt;

    // At the canvas's resolution where the key is drawn, never more than scale 2 (the copy image, at scale
    // 2, takes it pixel for pixel): a chart far wider than the canvas does not make a key far wider too.
    // A key that would be less than a pixel high is left out.
    QImage key;
    if (showKey) {
        const qreal at = keyScale(chartSize, size, scale);
        if (LegendLayout::height * at >= 1)
            key = LegendPainter::render(units, chartSize.width(), at, labels);
    }

    QImage canvas(*pixelWidth, *pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return std::nullopt;
    // Must be set before the painter opens, since the painter takes its logical-to-device scaling
    // from it.
    canvas.setDevicePixelRatio(scale);
    canvas.setColorSpace(QColorSpace::SRgb);

    QPainter painter(&canvas);
    if (!painter.isActive())
        return std::nullopt;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, interpolation != Interpolation::none);
    // A new QImage holds uninitialised pixels, so the whole canvas is filled, including the
    // margins the chart leaves.
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);

    // Asks whether a key was really rendered, not whether one was wanted, so a chart without its
    // key gets the whole canvas.
    const Layout placed = layout(chartSize, size, !key.isNull());
    painter.drawImage(flipped(placed.chart, size.height()), chart);
    if (placed.key)
        painter.drawImage(flipped(*placed.key, size.height()), key);
    // Ended by hand because the return moves the canvas out before the painter's destructor would
    // run.
    painter.end();
    return canvas;
}

std::optional<QImage> ChartCopy::image(const QImage& chart, Units units, bool withKey)
{
    if (!withKey)
        return chart;
    const QSizeF chartSize = chart.deviceIndependentSize();
    // The canvas is exactly as wide as the chart and 212 higher, so the layout neither shrinks nor
    // leaves slack: a 1242 by 600 chart gives 1242 by 812, or 2484 by 1624 pixels at scale 2.
    const QSizeF size(chartSize.width(), chartSize.height() + LegendLayout::height);
    const auto scale = ChartComposer::affordableScale(size, 2.0);
    if (!scale)
        return std::nullopt;
    return ChartComposer::compose(chart, units, true, size, *scale, ChartComposer::Interpolation::none);
}

} // namespace NightcastKit
