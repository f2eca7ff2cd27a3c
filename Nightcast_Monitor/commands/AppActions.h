#pragma once

#include "Nightcast_Monitor/commands/WindowId.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QActionGroup;

namespace NightcastMonitor {

class ZoomActions;

// The actions of the application-wide items (AppCommandTable), one set that every window's menus share:
// New Window, New Overview Window, Close Window, Quit, Settings…, Night Vision, the Appearance items, the
// zoom items and the own-site items. The side windows take the first six so their keys work there.
class AppActions : public QObject
{
    Q_OBJECT

public:
    struct Handlers
    {
        OpenWindow openWindow{};
        std::function<void()> quit{};
    };

    explicit AppActions(Handlers handlers, QObject* parent = nullptr);

    QAction* newWindow() const { return m_newWindow; }
    QAction* newOverviewWindow() const { return m_newOverviewWindow; }
    QAction* closeWindow() const { return m_closeWindow; }
    QAction* quit() const { return m_quit; }
    QAction* settings() const { return m_settings; }
    QAction* nightVision() const { return m_nightVision; }
    // View > Appearance: System, Light, Dark, Night Vision, one of them checked: the stored setting.
    QList<QAction*> appearanceItems() const;
    const QString& appearanceMenuTitle() const { return m_appearanceMenuTitle; }
    QAction* addSite() const { return m_addSite; }
    QAction* manageOwnSites() const { return m_manageOwnSites; }
    QAction* importSites() const { return m_importSites; }
    ZoomActions& zoom() const { return *m_zoom; }

    // Opens one of the application's windows, as the items do; what windows built with these actions call.
    const OpenWindow& openWindow() const { return m_handlers.openWindow; }
    // The items whose keys work in every window of the application.
    QList<QAction*> windowKeys() const
    {
        return {m_newWindow, m_newOverviewWindow, m_closeWindow, m_quit, m_settings, m_nightVision};
    }
    // The end of the Location menu: Add Site…, Manage My Sites…, Import Sites….
    QList<QAction*> ownSites() const { return {m_addSite, m_manageOwnSites, m_importSites}; }

private:
    void showAppearance(OwlcrestUI::AppearanceSetting setting);

    Handlers m_handlers;
    QAction* m_newWindow;
    QAction* m_newOverviewWindow;
    QAction* m_closeWindow;
    QAction* m_quit;
    QAction* m_settings;
    QAction* m_nightVision;
    QActionGroup* m_appearanceGroup;
    QString m_appearanceMenuTitle;
    QAction* m_addSite;
    QAction* m_manageOwnSites;
    QAction* m_importSites;
    ZoomActions* m_zoom;
};

} // namespace NightcastMonitor
