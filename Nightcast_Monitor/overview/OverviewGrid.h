#pragma once

#include <QList>
#include <QWidget>

namespace NightcastMonitor {

class OverviewCell;

// Places the cells row by row as OverviewValues lays them out for its width, and asks for the height they
// need, so a scroll area around it scrolls only when the window is too short.
class OverviewGrid : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewGrid(QWidget* parent = nullptr);

    void setCells(const QList<OverviewCell*>& cells);
    const QList<OverviewCell*>& cells() const { return m_cells; }
    // Lays the cells out again after a cell's natural size changed.
    void relayout();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The arrow keys a cell leaves unused move the focus to the cell beside, above or below it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<OverviewCell*> m_cells;
};

} // namespace NightcastMonitor
