#pragma once

#include "NightcastMonitorWidget/ChartEntry.h"

#include <QPoint>
#include <QWidget>
#include <optional>

class QAction;
class QScreen;

namespace NightcastMonitorWidget {

class ChartWidgetView;

// One widget on the desktop: a frameless window below the others, off the taskbar and on every
// workspace, showing its entries at the widget's size. It can be dragged by any part but the button; a
// click without a drag goes to the view. Its menu's commands are for the host to carry out.
class WidgetWindow : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetWindow(QSize size, QWidget* parent = nullptr);

    ChartWidgetView* view() const { return m_view; }
    void setEntry(ChartEntry entry);
    // Device pixels per point of the screen the window is on, the scale its entries are composed at.
    qreal scale() const { return devicePixelRatioF(); }

    QAction* editAction() const { return m_editAction; }
    QAction* addAction() const { return m_addAction; }
    QAction* removeAction() const { return m_removeAction; }
    QAction* quitAction() const { return m_quitAction; }

signals:
    void retryRequested();
    // The window now stands at `position` (its top-left corner on the desktop).
    void moved(QPoint position);
    // The window went to a screen of another scale, or its screen's scale changed.
    void scaleChanged(qreal scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void followScreen(QScreen* screen);
    void checkScale();

    ChartWidgetView* m_view = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_quitAction = nullptr;
    std::optional<QPoint> m_pressGlobal;
    QPoint m_pressWindowPosition;
    bool m_dragging = false;
    bool m_hintsApplied = false;
    qreal m_scale = 0;
    QMetaObject::Connection m_screenDpi;
};

} // namespace NightcastMonitorWidget
