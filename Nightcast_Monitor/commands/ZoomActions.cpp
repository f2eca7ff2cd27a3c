#include "Nightcast_Monitor/commands/ZoomActions.h"

#include <QAction>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

QAction* makeZoomAction(const Command& command, QObject* parent, std::function<void(QWidget*)> act)
{
    QAction* action = makeAction(command, parent);
    QObject::connect(action, &QAction::triggered, parent,
                     [act = std::move(act)] { act(QApplication::activeWindow()); });
    return action;
}

} // namespace

ZoomActions::ZoomActions(const AppCommandTable& table, QObject* parent)
    : QObject(parent)
    , m_zoomIn(makeZoomAction(table.zoomIn, this, &ZoomActions::zoomIn))
    , m_zoomOut(makeZoomAction(table.zoomOut, this, &ZoomActions::zoomOut))
{
    for (std::size_t step = 0; step < WindowSizing::zoomSteps.size(); ++step)
        m_steps[step] = makeZoomAction(
            table.zoomTo[step], this,
            [factor = WindowSizing::zoomSteps[step]](QWidget* window) { setZoomFactor(window, factor); });
}

QList<QAction*> ZoomActions::sizeItems() const
{
    return QList<QAction*>(m_steps.rbegin(), m_steps.rend());
}

void ZoomActions::zoomIn(QWidget* window)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->zoomIn();
}

void ZoomActions::zoomOut(QWidget* window)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->zoomOut();
}

void ZoomActions::setZoomFactor(QWidget* window, double factor)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->setZoomFactor(factor);
}

} // namespace NightcastMonitor
