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
    ~LegendViewAccessible() override { NightcastKit::Accessibility::releaseNodes(m_rows); }

    int childCount() const override { return int(rows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessible::Id>& ids = rows();
        return index >= 0 && index < ids.size() ? QAccessible::accessibleInterface(ids.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessible::Id>& ids = rows();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (QAccessible::accessibleInterface(ids.at(i)) == child)
                return int(i);
        }
        return -1;
    }

private:
    // Built on first use and again after the units change.
    const QList<QAccessible::Id>& rows() const
    {
        const auto units = static_cast<LegendView*>(widget())->units();
        if (m_rows.isEmpty() || units != m_units) {
            NightcastKit::Accessibility::releaseNodes(m_rows);
            auto* self = const_cast<LegendViewAccessible*>(this);
            m_rows = NightcastKit::Accessibility::legendRows(self, units);
            m_units = units;
        }
        return m_rows;
    }

    mutable QList<QAccessible::Id> m_rows;
    mutable NightcastKit::Units m_units = NightcastKit::Units::imperial;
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
