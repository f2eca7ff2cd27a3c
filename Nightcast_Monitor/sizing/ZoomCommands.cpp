/*
 * Builds the zoom menu actions and routes each one to the sizer of the window it should act on.
 * Triggering an action looks up the active window at that moment and passes it to a static
 * function, which asks WindowSizer::of for that window's sizer and hands over the step or factor.
 * No window is remembered between triggers, so one set of actions can serve many windows.
 */
#include "Nightcast_Monitor/sizing/ZoomCommands.h"

#include "Nightcast_Monitor/sizing/WindowSizer.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

QAction* makeAction(QObject* parent, const QString& objectName, const QString& text,
                    std::function<void(QWidget*)> act)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(objectName);
    // With the parent as context object, the connection ends when the parent is destroyed.
    QObject::connect(action, &QAction::triggered, parent,
                     [act = std::move(act)] { act(QApplication::activeWindow()); });
    return action;
}

} // namespace

// The actions are children of this object, which deletes them, so the raw pointers need no cleanup
// of their own.
ZoomCommands::ZoomCommands(QObject* parent)
    : QObject(parent)
    , m_zoomIn(makeAction(this, u"zoomInAction"_s, u"Zoom In"_s, &ZoomCommands::zoomIn))
    , m_zoomOut(makeAction(this, u"zoomOutAction"_s, u"Zoom Out"_s, &ZoomCommands::zoomOut))
    , m_actualSize(makeAction(this, u"actualSizeAction"_s, u"Actual Size"_s,
                              [](QWidget* window) { setZoomFactor(window, 1.0); }))
    , m_threeQuarters(makeAction(this, u"threeQuartersSizeAction"_s, u"Three Quarters Size"_s,
                                 [](QWidget* window) { setZoomFactor(window, 0.75); }))
    , m_twoThirds(makeAction(this, u"twoThirdsSizeAction"_s, u"Two Thirds Size"_s,
                             [](QWidget* window) { setZoomFactor(window, 2.0 / 3.0); }))
    , m_half(makeAction(this, u"halfSizeAction"_s, u"Half Size"_s,
                        [](QWidget* window) { setZoomFactor(window, 0.5); }))
{
    // "Ctrl++" needs Shift on most layouts; Ctrl+= is the same key without it.
    m_zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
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

// The factor is passed on unchanged, so capping to the screen is left to the sizer.
void ZoomCommands::setZoomFactor(QWidget* window, double factor)
{
    if (WindowSizer* sizer = WindowSizer::of(window))
        sizer->setZoomFactor(factor);
}

} // namespace NightcastMonitor
