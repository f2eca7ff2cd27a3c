#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAction;

namespace NightcastMonitor {

class ZoomCommands;

// What the application gives each chart window: its own items, which every window's menus share, and the
// way to open its other windows. A window given none has no File menu, no Settings item and no zoom.
struct ChartWindowHost
{
    QAction* newWindow = nullptr;
    QAction* newOverviewWindow = nullptr;
    QAction* closeWindow = nullptr;
    QAction* quit = nullptr;
    QAction* settings = nullptr;
    // View > Night Vision, checkable.
    QAction* nightVision = nullptr;
    // Add Site…, Manage My Sites…, Import Sites…: the end of the Location menu.
    QList<QAction*> ownSites{};
    const ZoomCommands* zoom = nullptr;
    // Opens one of the application's windows by its identifier ("recents").
    std::function<void(const QString& id)> openWindow{};
};

} // namespace NightcastMonitor
