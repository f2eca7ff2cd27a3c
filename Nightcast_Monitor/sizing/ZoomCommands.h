#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace NightcastMonitor {

// The View menu's zoom items: zoom in and out by one step, and the four fixed sizes. One set serves the
// menus of every chart window. They are always enabled and act on the active window, which they leave
// alone when it is not a chart window (the settings or recents window) or when there is none.
class ZoomCommands : public QObject
{
    Q_OBJECT

public:
    explicit ZoomCommands(QObject* parent = nullptr);

    QAction* zoomInAction() const { return m_zoomIn; }
    QAction* zoomOutAction() const { return m_zoomOut; }
    QAction* actualSizeAction() const { return m_actualSize; }
    QAction* threeQuartersSizeAction() const { return m_threeQuarters; }
    QAction* twoThirdsSizeAction() const { return m_twoThirds; }
    QAction* halfSizeAction() const { return m_half; }

    // What the items do, on any window.
    static void zoomIn(QWidget* window);
    static void zoomOut(QWidget* window);
    static void setZoomFactor(QWidget* window, double factor);

private:
    QAction* m_zoomIn;
    QAction* m_zoomOut;
    QAction* m_actualSize;
    QAction* m_threeQuarters;
    QAction* m_twoThirds;
    QAction* m_half;
};

} // namespace NightcastMonitor
