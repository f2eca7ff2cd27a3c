#pragma once

#include "NightcastKit/key/Legend.h"
#include "NightcastKit/key/Units.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace NightcastKit {

// Draws the colour key: a black panel `width` wide and LegendLayout::height high, one row per section,
// the title on the left and the swatches sharing the rest of the row. QtGui only, so the widget process
// and composition can draw it off screen; a QGuiApplication must exist for the fonts.
namespace LegendPainter {

struct RowGeometry
{
    QRectF row;
    QRectF title;
    // One rectangle per swatch, left to right; empty when the row has no room for swatches.
    QList<QRectF> cells;
};

// A label laid out for its cell: the lines to draw and the factor its font is scaled by.
struct FittedLabel
{
    QStringList lines;
    qreal scale = 1;
    // The label did not fit even at the smallest scale, so its end was elided.
    bool cut = false;
};

QFont titleFont();
QFont labelFont();

// Where the rows, titles and swatch cells of `sections` go in a key of `width`.
QList<RowGeometry> geometry(const QList<LegendSection>& sections, qreal width);

// Word-wraps `label` onto at most two lines of `width`, shrinking the font no further than
// LegendLayout::minimumLabelScale; only then is the text cut.
FittedLabel fitLabel(const QString& label, qreal width);

// What a label's black or white is chosen against: the swatch's own colour (LegendSwatch::
// prefersDarkText), or the red night vision shows the swatch in (NightVision::keyRed), for a key that is
// to be mapped to red.
enum class LabelContrast
{
    colours,
    nightVision,
};

// Black reads less well on red than on a light colour: in night vision a label is black only on a cell
// whose red is above this share of full red.
inline constexpr double darkLabelRedAtNight = 0.7;

// Paints the key with its top-left corner at the painter's origin, in the painter's logical units.
// A width too small for the title column draws what fits.
void paint(QPainter& painter, Units units, qreal width, LabelContrast contrast = LabelContrast::colours);

// The key rendered into a new sRGB image of width x LegendLayout::height logical pixels at `scale`
// device pixels each; a null image when the size is empty or the image cannot be made.
QImage render(Units units, qreal width, qreal scale, LabelContrast contrast = LabelContrast::colours);

} // namespace LegendPainter

} // namespace NightcastKit
