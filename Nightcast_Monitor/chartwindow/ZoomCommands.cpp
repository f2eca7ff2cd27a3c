/*
 * Makes one set of zoom actions and sends each trigger to whichever window is active at that
 * moment. The constructor builds the actions through one helper, and each action ends in a static
 * function that looks up the window's WindowSizer. A window without one is left alone.
 */
#include "Nightcast_Monitor/chartwindow/ZoomCommands.h"

#include <QAction>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// The active window is looked up when the action fires, not when it is made, so `act` must cope
// with null.
QAction* makeZoomAction(const Command& command, QObject* parent, std::function<void(QWidget*)> act)
{
    QAction* action = makeAction(command, parent);
    QObject::connect(action, &QAction::triggered, parent,
                     [act = std::move(act)] { act(QApplication::activeWindow()); });
    return action;
}

} // namespace

ZoomCommands::ZoomCommands(const ChartCommands& commands, QObject* parent)
    : QObject(parent)
    , m_zoomIn(makeZoomAction(commands.zoomIn, this, &ZoomCommands::zoomIn))
    , m_zoomOut(makeZoomAction(commands.zoomOut, this, &ZoomCommands::zoomOut))
{
    // Each closure keeps its own copy of the factor, so m_steps[i] stays tied to zoomSteps[i].
    for (std::size_t step = 0; step < WindowSizing::zoomSteps.size(); ++step)
        m_steps[step] = makeZoomAction(
            commands.zoomTo[step], this,
            [factor = WindowSizing::zoomSteps[step]](QWidget* window) { setZoomFactor(window, factor); });
}

QList<QAction*> ZoomCommands::sizeItems() const
{
    return QList<QAction*>(m_steps.rbegin(), m_steps.rend());
}

void ZoomCommands::zoomIn(QWidget* window)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->zoomIn();
}

void ZoomCommands::zoomOut(QWidget* window)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->zoomOut();
}

void ZoomCommands::setZoomFactor(QWidget* window, double factor)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->setZoomFactor(factor);
}

} // namespace NightcastMonitor
