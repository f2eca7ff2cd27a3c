#pragma once

#include <QFlags>
#include <QtGlobal>

class QWidget;

namespace OwlcrestUI::WindowChrome {

// A window's collection behaviour, with the same bit values as the maker's other platform, so that the
// window chrome rules read the same everywhere.
enum CollectionBehavior : quint32
{
    canJoinAllSpaces = 0x1,
    moveToActiveSpace = 0x2,
    managed = 0x4,
    transient = 0x8,
    stationary = 0x10,
    participatesInCycle = 0x20,
    ignoresCycle = 0x40,
    fullScreenPrimary = 0x80,
    fullScreenAuxiliary = 0x100,
    fullScreenNone = 0x200,
    fullScreenAllowsTiling = 0x800,
    fullScreenDisallowsTiling = 0x1000,
};
Q_DECLARE_FLAGS(CollectionBehaviors, CollectionBehavior)

// Clears full-screen primary, auxiliary and allows-tiling and sets full-screen none; every other flag
// stays. Applying it twice gives the same value.
constexpr CollectionBehaviors disableFullScreen(CollectionBehaviors behavior)
{
    return (behavior &
            ~CollectionBehaviors(fullScreenPrimary | fullScreenAuxiliary | fullScreenAllowsTiling)) |
           fullScreenNone;
}

// The behaviour recorded on a top-level window (none recorded reads as no flags).
CollectionBehaviors collectionBehavior(const QWidget* window);
void setCollectionBehavior(QWidget* window, CollectionBehaviors behavior);

// Keeps a real window out of full screen: records the behaviour above, drops the full-screen button
// hint, and turns any later request for the full-screen state (from the program or the window manager)
// back into the state the window had before.
void disableFullScreen(QWidget* window);

// Keeps a real window out of the maximised state as well: the window manager is told the window has no
// maximise function (without the window being made anew, which would lose its decoration on some window
// managers), and a maximised state, asked for or restored, is turned back into a normal one.
void disableMaximize(QWidget* window);

// Keeps a window that must stay in sight (the about panel) from being minimised: the window manager is
// told it has no minimise function (_MOTIF_WM_HINTS on X11), and a minimised state, asked for by the
// program or the window manager anyway, is turned back into the state the window had before.
void disableMinimize(QWidget* window);

} // namespace OwlcrestUI::WindowChrome

Q_DECLARE_OPERATORS_FOR_FLAGS(OwlcrestUI::WindowChrome::CollectionBehaviors)
