/*
 * Renders single cells and composes them into one image. paintCell stacks the name, the chart or a
 * placeholder, the age line and the error line, taking its measures from OverviewValues so that
 * drawing and layout agree. copyImage lays the cells out with cellRects, paints each with
 * paintCell and adds the colour key below. A caller that repaints often can pass a chart it has
 * already scaled; copyImage passes none, so paintCell scales for it.
 */
#include "Nightcast_Monitor/overview/OverviewPainter.h"

#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"
#include "Nightcast_Monitor/overview/OverviewValues.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::OverviewPainter {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::OverviewPainter)
};

} // namespace

namespace {

// Leaves its font and pen set on the painter, so callers restore them. Text too long for the line
// ends in an ellipsis, with 4 units kept free on either side.
void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour, bool bold)
{
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width() - 8);
    painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace

Colours cellColours(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // A shade of the cell towards its text, so the placeholder's words read in light and dark looks alike.
    const auto mix = [&](float (QColor::*channel)() const) {
        // Works per channel: a white base with black text gives 0.85, a light grey, and a black
        // base with white text gives 0.15, a dark one.
        return 0.85f * (base.*channel)() + 0.15f * (text.*channel)();
    };
    return {.background = base,
            .text = text,
            .error = Qt::red,
            .tile = QColor::fromRgbF(mix(&QColor::redF), mix(&QColor::greenF), mix(&QColor::blueF)),
            .gaps = palette.color(QPalette::Window)};
}

QImage scaledChart(const QImage& chart, QSize size)
{
    if (chart.isNull() || size.isEmpty())
        return {};
    // A chart already at the right size is returned as it is, which shares its pixels and skips
    // the resampling.
    if (chart.size() == size)
        return chart;
    // Width alone decides, as chartSize keeps the chart's proportions apart from rounding the
    // height.
    const bool enlarging = size.width() > chart.width();
    return chart.scaled(size, Qt::IgnoreAspectRatio,
                        enlarging ? Qt::FastTransformation : Qt::SmoothTransformation);
}

void paintCell(QPainter& painter, const QRectF& rect, const CellContent& cell, const Colours& colours,
               const QImage& scaled)
{
    using namespace OverviewValues;
    // Keeps the font and pen that drawLine sets from reaching the next cell drawn with this
    // painter.
    painter.save();
    painter.fillRect(rect, colours.background);
    drawLine(painter, QRectF(rect.left(), rect.top(), rect.width(), nameHeight), cell.name, colours.text,
             true);

    const QSizeF chart = chartSize(cell.natural, rect.width());
    const QRectF chartRect(rect.left(), rect.top() + nameHeight, chart.width(), chart.height());
    if (!cell.image.isNull()) {
        // An empty target size, as when the natural size is unknown, yields a null image here and
        // nothing is drawn for the chart.
        const QImage shown = scaled.isNull() ? scaledChart(cell.image, chartRect.size().toSize()) : scaled;
        painter.drawImage(chartRect.topLeft(), shown);
    } else {
        painter.fillRect(chartRect, colours.tile);
        painter.setPen(colours.text);
        const QString placeholder = cell.loading ? Texts::tr("Loading…") : Texts::tr("Chart unavailable");
        painter.drawText(chartRect, Qt::AlignCenter, placeholder);
    }

    // The two lines follow the chart, not the bottom of the rectangle. In a row with a taller
    // neighbour the rest of this cell stays plain background.
    const qreal below = chartRect.bottom();
    drawLine(painter, QRectF(rect.left(), below, rect.width(), lineHeight), cell.age, colours.text, false);
    drawLine(painter, QRectF(rect.left(), below + lineHeight, rect.width(), lineHeight), cell.error,
             colours.error, false);
    painter.restore();
}

std::optional<QImage> copyImage(const QList<CellContent>& cells, qreal width, NightcastKit::Units units,
                                const Colours& colours)
{
    // Written as a negation so that a NaN width is refused too.
    if (cells.isEmpty() || !(width >= 1))
        return std::nullopt;
    QList<QSizeF> naturals;
    for (const CellContent& cell : cells)
        naturals.append(cell.natural);
    const QList<QRectF> rects = OverviewValues::cellRects(naturals, width);
    // Cells of a row share one height, so the last cell's bottom is the bottom of the whole grid.
    const qreal grid = rects.last().bottom();
    const int pixelsWide = int(std::ceil(width));
    QImage image(pixelsWide, int(std::ceil(grid + NightcastKit::LegendLayout::height)),
                 QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its pixels cannot be allocated, for example for a very tall grid.
    if (image.isNull())
        return std::nullopt;
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(colours.gaps);
    QPainter painter(&image);
    for (qsizetype i = 0; i < cells.size(); ++i)
        paintCell(painter, rects.at(i), cells.at(i), colours);
    // The key starts on a whole pixel: a grid ending at 300.4 puts it at 301, clear of the last
    // row.
    painter.translate(0, std::ceil(grid));
    NightcastKit::LegendPainter::paint(painter, units, pixelsWide);
    // Painting has to end before the image is copied into the result.
    painter.end();
    return image;
}

} // namespace NightcastMonitor::OverviewPainter
