/*
 * Positions overview cells and moves the keyboard focus between them. The geometry comes from
 * OverviewValues, fed with each cell's natural size and the grid's width; the same sizes give the
 * height the grid asks for. New cells, a resize or an explicit relayout all run through
 * relayout(), which also renews the tab order. The order of m_cells is at once the visual, tab and
 * arrow key order.
 */
#include "Nightcast_Monitor/overview/OverviewGrid.h"

#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewValues.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

QList<QSizeF> naturals(const QList<OverviewCell*>& cells)
{
    QList<QSizeF> sizes;
    for (const OverviewCell* cell : cells)
        sizes.append(cell->naturalSize());
    return sizes;
}

} // namespace

OverviewGrid::OverviewGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"overviewGrid"_s);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Cells missing from the new list are neither hidden nor deleted here; the grid just stops placing
// them.
void OverviewGrid::setCells(const QList<OverviewCell*>& cells)
{
    m_cells = cells;
    for (OverviewCell* cell : cells) {
        cell->setParent(this);
        // setParent hides a widget that it moves to a new parent, so it has to be shown again.
        cell->show();
    }
    relayout();
}

void OverviewGrid::relayout()
{
    const QList<QRectF> rects = OverviewValues::cellRects(naturals(m_cells), width());
    // Edges rounded, not widened, so neighbours keep the spacing between them.
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const QRectF& r = rects.at(i);
        // QRect includes its bottom right corner, hence the -1: edges at 0 and 100.4 give pixels 0
        // to 99, a width of 100.
        m_cells.at(i)->setGeometry(QRect(QPoint(qRound(r.left()), qRound(r.top())),
                                         QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1)));
    }
    // Tab follows the grid's order, which reordering changes.
    for (qsizetype i = 1; i < m_cells.size(); ++i)
        setTabOrder(m_cells.at(i - 1), m_cells.at(i));
    // The height for this width may have changed, so the surrounding layout has to ask again.
    updateGeometry();
}

int OverviewGrid::heightForWidth(int width) const
{
    return int(std::ceil(OverviewValues::gridHeight(naturals(m_cells), width)));
}

QSize OverviewGrid::sizeHint() const
{
    const int width = int(3 * OverviewValues::minimumCellWidth + 2 * OverviewValues::spacing);
    return QSize(width, heightForWidth(width));
}

QSize OverviewGrid::minimumSizeHint() const
{
    return QSize(int(OverviewValues::minimumCellWidth / 2), 0);
}

void OverviewGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OverviewGrid::keyPressEvent(QKeyEvent* event)
{
    const qsizetype from = m_cells.indexOf(qobject_cast<OverviewCell*>(focusWidget()));
    // Arrow keys can carry the keypad modifier, on macOS for instance, so that one is ignored.
    // Other modifiers leave the key to the parent.
    if (from < 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int columns = OverviewValues::columns(width());
    qsizetype to = from;
    switch (event->key()) {
    case Qt::Key_Left:
        to = from - 1;
        break;
    case Qt::Key_Right:
        to = from + 1;
        break;
    case Qt::Key_Up:
        to = from - columns;
        break;
    // With 3 columns and 7 cells, Down from index 4 aims at 7 and is held to 6; from 6, already in
    // the last row, it stays.
    case Qt::Key_Down:
        // From a row above a shorter last one, to the last cell.
        to = from / columns < (m_cells.size() - 1) / columns ? std::min(from + columns, m_cells.size() - 1)
                                                             : from;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // At an edge the focus stays where it is.
    if (to >= 0 && to < m_cells.size())
        m_cells.at(to)->setFocus(Qt::OtherFocusReason);
    event->accept();
}

} // namespace NightcastMonitor
