/*
 * Draws a path shortened to the label's width while text() keeps the whole path, so each repaint
 * shortens it afresh and a wider label shows more.
 */
#include "Nightcast_Monitor/application/ElidedPathLabel.h"

#include <QPainter>
#include <QStyle>

namespace NightcastMonitor {

ElidedPathLabel::ElidedPathLabel(QWidget* parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedPathLabel::setPath(const QString& path)
{
    setText(path);
    setToolTip(path);
}

QString ElidedPathLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedPathLabel::minimumSizeHint() const
{
    // Room for four ellipses; QLabel's own width hint would follow the whole path.
    return QSize(fontMetrics().horizontalAdvance(u'…') * 4, QLabel::minimumSizeHint().height());
}

void ElidedPathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace NightcastMonitor
