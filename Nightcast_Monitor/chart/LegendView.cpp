#include "Nightcast_Monitor/chart/LegendView.h"

#include "NightcastKit/Accessibility.h"
#include "NightcastKit/LegendLayout.h"
#include "NightcastKit/LegendPainter.h"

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
    QAccessibleInterface* self() const { return const_cast<LegendViewAccessible*>(this); }
    NightcastKit::Units units() const { return static_cast<LegendView*>(widget())->units(); }

    mutable NightcastKit::Accessibility::LegendRowCache m_rows;
};

QAccessibleInterface* legendViewAccessible(const QString&, QObject* object)
{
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
