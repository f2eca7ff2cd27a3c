#pragma once

#include "Nightcast_Monitor/commands/AppCommandTable.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"

#include <QList>
#include <QObject>
#include <array>

class QAction;
class QWidget;

namespace NightcastMonitor {

// The View menu's zoom items: zoom in and out by one step, and one item per zoom step. One set serves
// the menus of every window. They are always enabled and act on the active window, which they
// leave alone when it is not a chart window (the settings or recents window) or when there is none.
class ZoomActions : public QObject
{
    Q_OBJECT

public:
    explicit ZoomActions(const AppCommandTable& table = AppCommandTable::make(), QObject* parent = nullptr);

    QAction* zoomInAction() const { return m_zoomIn; }
    QAction* zoomOutAction() const { return m_zoomOut; }
    // One per zoom step, in the order of WindowSizing::zoomSteps.
    const std::array<QAction*, WindowSizing::zoomSteps.size()>& stepActions() const { return m_steps; }
    // The step items as the View menu lists them, largest first.
    QList<QAction*> sizeItems() const;

    // What the items do, on any window.
    static void zoomIn(QWidget* window);
    static void zoomOut(QWidget* window);
    static void setZoomFactor(QWidget* window, double factor);

private:
    QAction* m_zoomIn;
    QAction* m_zoomOut;
    std::array<QAction*, WindowSizing::zoomSteps.size()> m_steps{};
};

} // namespace NightcastMonitor
