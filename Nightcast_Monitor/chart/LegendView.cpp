/*
 * Paints the colour key, frames the highlighted entries in it and offers its rows to assistive
 * technology. Painting works in the key's layout coordinates, scaled by the widget's width over
 * the key width, and the frames take their cells from the same layout, so they stay on their
 * swatches at any size. The setters ignore unchanged values and otherwise schedule a repaint. The
 * accessible object keeps no units of its own but asks the view each time, so its rows follow
 * setUnits().
 */
#include "Nightcast_Monitor/chart/LegendView.h"

#include "NightcastKit/Accessibility.h"
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <cmath>

namespace NightcastMonitor {

namespace {

// Assistive technology reads the key it cannot see: one child per row, its entries in order.
class LegendViewAccessible : public QAccessibleWidget
{
public:
    explicit LegendViewAccessible(LegendView* view)
        : QAccessibleWidget(view, QAccessible::Grouping)
    {}

    int childCount() const override { return int(m_rows.rows(self(), units()).size()); }
    QAccessibleInterface* child(int index) const override { return m_rows.row(self(), units(), index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return m_rows.indexOf(self(), units(), child);
    }

private:
    // The row cache wants a non-const interface, while Qt's accessibility queries are const.
    QAccessibleInterface* self() const { return const_cast<LegendViewAccessible*>(this); }
    NightcastKit::Units units() const { return static_cast<LegendView*>(widget())->units(); }

    mutable NightcastKit::Accessibility::LegendRowCache m_rows;
};

QAccessibleInterface* legendViewAccessible(const QString&, QObject* object)
{
    // Qt offers objects of other classes here too; null leaves them to the other factories.
    if (auto* view = qobject_cast<LegendView*>(object))
        return new LegendViewAccessible(view);
    return nullptr;
}

} // namespace

LegendView::LegendView(NightcastKit::Units units, qreal keyWidth, QWidget* parent)
    : QWidget(parent)
    , m_units(units)
    , m_keyWidth(keyWidth)
{
    // The key's black panel covers every pixel, so nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The static makes the first view install the factory once for the whole process; the comma
    // supplies a value, since installFactory() returns none.
    static const bool accessibleInstalled = (QAccessible::installFactory(legendViewAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setAccessibleName(tr("Chart key"));
}

void LegendView::setUnits(NightcastKit::Units units)
{
    if (units == m_units)
        return;
    m_units = units;
    update();
    // The rows' content depends on the units, so assistive technology has to read the children
    // again. The size hint does not, so no new layout is requested.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void LegendView::setKeyWidth(qreal width)
{
    if (width == m_keyWidth)
        return;
    m_keyWidth = width;
    updateGeometry();
    update();
}

QSize LegendView::sizeHint() const
{
    // Rounded up so a fractional width is not cut, 620.5 giving 621; a negative width becomes 0.
    return QSize(qMax(0, int(std::ceil(m_keyWidth))), int(NightcastKit::LegendLayout::height));
}

void LegendView::setHighlighted(const QList<NightcastKit::LegendMatch>& matches)
{
    // ChartPointer calls this on each pointer move, so the comparison saves a repaint while the
    // colour stays the same.
    if (matches == m_highlighted)
        return;
    m_highlighted = matches;
    update();
}

void LegendView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Comes before the early return because the widget is declared opaque: pixels left unpainted
    // would show leftovers.
    painter.fillRect(rect(), Qt::black);
    if (!(m_keyWidth > 0))
        return;
    // A key laid out 1242 wide in a widget 621 wide gets 0.5, used for both axes; the widget's
    // height plays no part.
    const qreal scale = width() / m_keyWidth;
    const bool night = OwlcrestUI::Appearance::nightVisionApplied();
    if (night) {
        // Drawn as a picture first, so the key's own colours can be mapped to red.
        QImage key(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        key.setDevicePixelRatio(devicePixelRatioF());
        key.fill(Qt::black);
        QPainter keyPainter(&key);
        keyPainter.scale(scale, scale);
        NightcastKit::LegendPainter::paint(keyPainter, m_units, m_keyWidth,
                                           NightcastKit::LegendPainter::LabelContrast::nightVision);
        // Painting has to end before the picture is read for the colour mapping.
        keyPainter.end();
        painter.drawImage(QPointF(0, 0), OwlcrestUI::Appearance::forAppliedAppearance(key));
        // Scaled only after the picture is drawn, since that was already painted at this scale;
        // the frames below still need it.
        painter.scale(scale, scale);
    } else {
        painter.scale(scale, scale);
        NightcastKit::LegendPainter::paint(painter, m_units, m_keyWidth);
    }
    if (m_highlighted.isEmpty())
        return;
    const auto rows =
        NightcastKit::LegendPainter::geometry(NightcastKit::Legend::sections(m_units), m_keyWidth);
    // A frame in the title's colour and one in the opposite around it reads on light and dark swatches.
    const QColor outer = night ? QColor(0xFF, 0, 0) : QColor(Qt::white);
    for (const NightcastKit::LegendMatch& match : std::as_const(m_highlighted)) {
        // Matches are kept when the units change, so one that points beyond the current rows or
        // cells is skipped instead of read out of range.
        if (match.section >= rows.size() || match.swatch >= rows.at(match.section).cells.size())
            continue;
        const QRectF cell = rows.at(match.section).cells.at(match.swatch);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
        // At half the width of the black line, this leaves 0.75 of black on either side. Both
        // widths are in layout units and shrink with the key.
        painter.setPen(QPen(outer, 1.5));
        painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace NightcastMonitor
