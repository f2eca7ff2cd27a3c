/*
 * Keeps windows out of the full-screen, maximised or minimised state. Each disable function
 * adjusts the window's flags where needed, makes sure that one guard is installed as an event
 * filter to undo the state if it comes anyway, and finally clears the state if the window already
 * has it. Guards are children of the window they watch and go with it; a repeated call finds the
 * existing one by its object name.
 */
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::WindowChrome {

namespace {

constexpr char behaviorProperty[] = "owlcrestCollectionBehavior";
// The guard classes have no Q_OBJECT, so findChild() cannot tell their types apart: these names
// must stay distinct.
const QString guardName = u"owlcrestFullScreenGuard"_s;
const QString maximizeGuardName = u"owlcrestMaximizeGuard"_s;
const QString minimizeGuardName = u"owlcrestMinimizeGuard"_s;

class FullScreenGuard : public QObject
{
public:
    explicit FullScreenGuard(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(guardName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Clearing the state sends another WindowStateChange while this one is being handled;
        // m_reverting keeps the filter from acting on it.
        if (watched == m_window && event->type() == QEvent::WindowStateChange && !m_reverting &&
            m_window->windowState().testFlag(Qt::WindowFullScreen)) {
            m_reverting = true;
            // Only the full-screen bit goes: a window both maximised and full screen stays
            // maximised.
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
            m_reverting = false;
        }
        // The event is not consumed, so the window still handles its own state change.
        return false;
    }

private:
    QWidget* m_window;
    bool m_reverting = false;
};

class MaximizeGuard : public QObject
{
public:
    explicit MaximizeGuard(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(maximizeGuardName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Turned back once the change is over: the window manager is still sending its part of it.
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            m_window->windowState().testFlag(Qt::WindowMaximized))
            QTimer::singleShot(0, this, [this] { revert(); });
        return false;
    }

    void revert()
    {
        // Tested again, because the state may have changed before the timer ran, and
        // disableMaximize() calls this directly on windows in any state.
        if (m_window->windowState().testFlag(Qt::WindowMaximized))
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
    }

private:
    QWidget* m_window;
};

// Some window managers (openbox among them) minimise a window whatever its hints say, from their window
// menu or a keyboard shortcut; such a window is shown again at once.
class MinimizeGuard : public QObject
{
public:
    explicit MinimizeGuard(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(minimizeGuardName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The guard is the timer's context, so a pending call is dropped if the window is deleted
        // first.
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            m_window->windowState().testFlag(Qt::WindowMinimized))
            QTimer::singleShot(0, this, [this] { revert(); });
        return false;
    }

    void revert()
    {
        // Qt counts a minimised window as visible, so this leaves out only windows that were
        // hidden.
        if (m_window->windowState().testFlag(Qt::WindowMinimized) && m_window->isVisible())
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    }

private:
    QWidget* m_window;
};

} // namespace

CollectionBehaviors collectionBehavior(const QWidget* window)
{
    return CollectionBehaviors::fromInt(window->property(behaviorProperty).toUInt());
}

void setCollectionBehavior(QWidget* window, CollectionBehaviors behavior)
{
    window->setProperty(behaviorProperty, QVariant::fromValue<uint>(behavior.toInt()));
}

void disableFullScreen(QWidget* window)
{
    // The inner call is the overload that works on flags alone: managed with fullScreenPrimary,
    // 0x84, becomes 0x204.
    setCollectionBehavior(window, disableFullScreen(collectionBehavior(window)));
    if (window->windowFlags().testFlag(Qt::WindowFullscreenButtonHint)) {
        // Changing a window flag hides a visible window, so it has to be shown again.
        const bool wasVisible = window->isVisible();
        window->setWindowFlag(Qt::WindowFullscreenButtonHint, false);
        if (wasVisible)
            window->show();
    }
    if (!window->findChild<FullScreenGuard*>(guardName, Qt::FindDirectChildrenOnly))
        window->installEventFilter(new FullScreenGuard(window));
    // The guard reacts only to later changes; a window already in full screen is brought back
    // here.
    if (window->windowState().testFlag(Qt::WindowFullScreen))
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
}

} // namespace OwlcrestUI::WindowChrome

namespace OwlcrestUI::WindowChrome {

void disableMaximize(QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    // With CustomizeWindowHint the title bar has only the parts named, so those to keep are
    // listed. The minimise hint is among them: to bar both states, call disableMinimize() after
    // this.
    const Qt::WindowFlags wanted = (flags & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint |
                                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (flags != wanted) {
        // With a native window in place, the flags are recorded on the widget and passed to that
        // window, which avoids making it anew. Before that, setWindowFlags() is enough.
        if (window->windowHandle() && window->windowHandle()->handle()) {
            window->overrideWindowFlags(wanted);
            window->windowHandle()->setFlags(wanted);
        } else {
            window->setWindowFlags(wanted);
        }
    }
    auto* guard = window->findChild<MaximizeGuard*>(maximizeGuardName, Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new MaximizeGuard(window);
        window->installEventFilter(guard);
    }
    guard->revert();
}

} // namespace OwlcrestUI::WindowChrome

namespace OwlcrestUI::WindowChrome {

void disableMinimize(QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        // Unlike disableMaximize(), this adds no other button hints; those already set stay.
        const Qt::WindowFlags wanted = (flags & ~Qt::WindowMinimizeButtonHint) | Qt::CustomizeWindowHint;
        if (window->windowHandle() && window->windowHandle()->handle()) {
            window->overrideWindowFlags(wanted);
            window->windowHandle()->setFlags(wanted);
        } else {
            window->setWindowFlags(wanted);
        }
    }
    auto* guard = window->findChild<MinimizeGuard*>(minimizeGuardName, Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new MinimizeGuard(window);
        window->installEventFilter(guard);
    }
    // Turns back a window that is already minimised, whether the guard is new or was found.
    guard->revert();
}

} // namespace OwlcrestUI::WindowChrome
