#pragma once

#include "NightcastKit/key/Units.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace NightcastMonitor {

// Draws overview cells, for the window and for its copy alike. QtGui only.
namespace OverviewPainter {

// What one cell shows.
struct CellContent
{
    QString name;
    // Null while there is no chart.
    QImage image;
    // The chart's natural size, also known before the first chart of this site arrives.
    QSizeF natural;
    QString age;
    QString error;
    bool loading = false;
};

struct Colours
{
    QColor background;
    QColor text;
    QColor error;
    // The chart's place while there is no chart.
    QColor tile;
    // Between the cells.
    QColor gaps;
};
// The cells' colours in `palette`, on screen and in the copy alike.
Colours cellColours(const QPalette& palette);

// The chart scaled to `size`: repeated pixels when enlarging, so the forecast's blocks stay sharp, and
// smooth when shrinking, so thin lines do not break up.
QImage scaledChart(const QImage& chart, QSize size);

// Paints one cell into `rect`. `scaled` is the chart already scaled to the cell, if the caller keeps one.
void paintCell(QPainter& painter, const QRectF& rect, const CellContent& cell, const Colours& colours,
               const QImage& scaled = {});

// The grid of `cells` laid out for `width` as the window lays it out, with the colour key in `units`
// across the whole width under it, at one pixel per point, in the window's `colours`; none when there is
// nothing to draw.
std::optional<QImage> copyImage(const QList<CellContent>& cells, qreal width, NightcastKit::Units units,
                                const Colours& colours);

} // namespace OverviewPainter

} // namespace NightcastMonitor
