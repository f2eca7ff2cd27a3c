/*
 * Draws a ring of twelve spokes and makes its brightness turn. A timer advances a step counter
 * while the widget is shown, each tick asks for a repaint, and the paint handler hands the spoke
 * drawing to the appearance helper.
 */
#include "NightcastMonitorWidget/BusyIndicator.h"

#include "NightcastKit/Accessibility.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

constexpr int spokeCount = 12;

} // namespace

BusyIndicator::BusyIndicator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"busyIndicator"_s);
    setAccessibleName(NightcastKit::Accessibility::chartLoading());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Twelve steps of 80 ms make one turn in about a second (960 ms).
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokeCount;
        update();
    });
}

QSize BusyIndicator::sizeHint() const
{
    return {32, 32};
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter widgetPainter(this);
    OwlcrestUI::Appearance::paintForAppliedAppearance(widgetPainter, rect(),
                                                      [this](QPainter& painter) { paintSpokes(painter); });
}

void BusyIndicator::paintSpokes(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(Qt::white);
    pen.setWidthF(side / 11.0);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < spokeCount; ++i) {
        // The spoke at the current step is brightest; the ones behind it fade out.
        const int age = (m_step - i + spokeCount) % spokeCount;
        QColor colour(230, 230, 230);
        // Age runs from 0 to 11, so alpha falls from 1.0 to 0.25. At step 2, spoke 5 has age (2 -
        // 5 + 12) % 12 = 9 and alpha of about 0.39; without the added count the remainder would be
        // negative.
        colour.setAlphaF(1.0 - 0.75 * age / (spokeCount - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / spokeCount);
        // Spoke 0 points up, and higher indices follow clockwise because y grows downwards.
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        painter.restore();
    }
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    // Stopping here means a hidden indicator causes no timer wakeups; m_step is kept, so the ring
    // resumes where it stood.
    m_timer.stop();
    QWidget::hideEvent(event);
}

} // namespace NightcastMonitorWidget
