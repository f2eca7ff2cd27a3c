#include "Nightcast_Monitor/chart/LegendView.h"

#include "NightcastKit/LegendLayout.h"
#include "NightcastKit/LegendPainter.h"

#include <QPainter>
#include <cmath>

namespace NightcastMonitor {

LegendView::LegendView(NightcastKit::Units units, qreal keyWidth, QWidget* parent)
    : QWidget(parent)
    , m_units(units)
    , m_keyWidth(keyWidth)
{
    // The key's black panel covers every pixel, so nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LegendView::setUnits(NightcastKit::Units units)
{
    if (units == m_units)
        return;
    m_units = units;
    update();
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
    return QSize(qMax(0, int(std::ceil(m_keyWidth))), int(NightcastKit::LegendLayout::height));
}

void LegendView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!(m_keyWidth > 0))
        return;
    const qreal scale = width() / m_keyWidth;
    painter.scale(scale, scale);
    NightcastKit::LegendPainter::paint(painter, m_units, m_keyWidth);
}

} // namespace NightcastMonitor
