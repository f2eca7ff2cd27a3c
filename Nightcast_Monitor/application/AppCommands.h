#pragma once

#include "Nightcast_Monitor/chartwindow/ChartWindowHost.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace NightcastMonitor {

class ZoomCommands;

// The application's own items, one set that every chart window's menus share: New Window, New Overview
// Window, Close Window, Quit, Settings…, Night Vision, the own-site items and the zoom items. The other
// windows take the first six so their keys work there.
class AppCommands : public QObject
{
    Q_OBJECT

public:
    struct Handlers
    {
        // Opens one of the application's windows by its identifier.
        std::function<void(const QString& id)> openWindow{};
        std::function<void()> quit{};
    };

    explicit AppCommands(Handlers handlers, QObject* parent = nullptr);

    QAction* newWindow() const { return m_newWindow; }
    QAction* newOverviewWindow() const { return m_newOverviewWindow; }
    QAction* closeWindow() const { return m_closeWindow; }
    QAction* quit() const { return m_quit; }
    QAction* settings() const { return m_settings; }
    QAction* nightVision() const { return m_nightVision; }
    QAction* addSite() const { return m_addSite; }
    QAction* manageOwnSites() const { return m_manageOwnSites; }
    QAction* importSites() const { return m_importSites; }
    ZoomCommands& zoom() const { return *m_zoom; }

    // What each chart window is built with.
    ChartWindowHost chartWindowHost() const;
    // The items whose keys work in every window of the application.
    QList<QAction*> windowKeys() const
    {
        return {m_newWindow, m_newOverviewWindow, m_closeWindow, m_quit, m_settings, m_nightVision};
    }

private:
    Handlers m_handlers;
    QAction* m_newWindow;
    QAction* m_newOverviewWindow;
    QAction* m_closeWindow;
    QAction* m_quit;
    QAction* m_settings;
    QAction* m_nightVision;
    QAction* m_addSite;
    QAction* m_manageOwnSites;
    QAction* m_importSites;
    ZoomCommands* m_zoom;
};

} // namespace NightcastMonitor
