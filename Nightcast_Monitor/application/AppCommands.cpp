/*
 * Creates the shared menu actions from the chartCommands() descriptions and connects them to what
 * they do. Opening a window and quitting go out through the caller's Handlers, while closing acts
 * directly on the active window. chartWindowHost() then hands the same action objects to each
 * chart window.
 */
#include "Nightcast_Monitor/application/AppCommands.h"

#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/chartwindow/ChartCommands.h"
#include "Nightcast_Monitor/chartwindow/ZoomCommands.h"

#include <QAction>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

AppCommands::AppCommands(Handlers handlers, QObject* parent)
    : QObject(parent)
    , m_handlers(std::move(handlers))
{
    const ChartCommands commands = chartCommands();
    m_newWindow = makeAction(commands.newWindow, this);
    m_newOverviewWindow = makeAction(commands.newOverviewWindow, this);
    m_closeWindow = makeAction(commands.closeWindow, this);
    m_quit = makeAction(commands.quit, this);
    m_settings = makeAction(commands.settings, this);
    m_zoom = new ZoomCommands(commands, this);

    // Makes a slot that keeps its own copy of the identifier. The handler is tested when the
    // action fires, since calling an empty std::function would throw.
    const auto open = [this](const QString& id) {
        return [this, id] {
            if (m_handlers.openWindow)
                m_handlers.openWindow(id);
        };
    };
    connect(m_newWindow, &QAction::triggered, this, open(NightcastMonitorApp::chartWindowID()));
    connect(m_newOverviewWindow, &QAction::triggered, this, open(NightcastMonitorApp::overviewWindowID()));
    // There is no active window while another application has the focus, so the pointer can be
    // null.
    connect(m_closeWindow, &QAction::triggered, this, [] {
        if (QWidget* window = QApplication::activeWindow())
            window->close();
    });
    connect(m_quit, &QAction::triggered, this, [this] {
        if (m_handlers.quit)
            m_handlers.quit();
    });
    connect(m_settings, &QAction::triggered, this, open(NightcastMonitorApp::settingsWindowID()));
}

ChartWindowHost AppCommands::chartWindowHost() const
{
    // Designated initialisers must follow the order in which ChartWindowHost declares its members.
    return {
        .newWindow = m_newWindow,
        .newOverviewWindow = m_newOverviewWindow,
        .closeWindow = m_closeWindow,
        .quit = m_quit,
        .settings = m_settings,
        .zoom = m_zoom,
        .openWindow = m_handlers.openWindow,
    };
}

} // namespace NightcastMonitor
