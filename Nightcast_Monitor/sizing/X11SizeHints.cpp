#include "Nightcast_Monitor/sizing/X11SizeHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

namespace NightcastMonitor::X11SizeHints {

namespace {

// Other platforms (Wayland, offscreen) may offer the X11 interface too, through XWayland or without any
// X server; the hints are for an X window manager only.
xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != u"xcb")
        return nullptr;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X window of a top-level widget that is on screen, else 0. Asking for winId() would create a
// native window for a widget that has none yet, so a window that was never shown is left alone.
xcb_window_t nativeWindow(QWidget* window)
{
    if (!window || !window->windowHandle() || !window->windowHandle()->handle())
        return 0;
    return static_cast<xcb_window_t>(window->windowHandle()->winId());
}

std::optional<xcb_size_hints_t> readHints(xcb_connection_t* c, xcb_window_t w)
{
    xcb_size_hints_t hints{};
    if (!xcb_icccm_get_wm_normal_hints_reply(c, xcb_icccm_get_wm_normal_hints(c, w), &hints, nullptr))
        return std::nullopt;
    return hints;
}

} // namespace

bool isAvailable()
{
    return connection() != nullptr;
}

bool setAspect(QWidget* window, const AspectHint& hint)
{
    xcb_connection_t* c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w || hint.aspect.width() <= 0 || hint.aspect.height() <= 0)
        return false;

    // Qt writes the property at once whenever it changes it, so what is there now is current.
    xcb_size_hints_t hints = readHints(c, w).value_or(xcb_size_hints_t{});
    // The window manager counts device pixels, as the minimum size Qt wrote there does; the base size
    // comes in logical pixels like every widget size.
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    xcb_icccm_size_hints_set_aspect(&hints, hint.aspect.width(), hint.aspect.height(), hint.aspect.width(),
                                    hint.aspect.height());
    xcb_icccm_size_hints_set_base_size(&hints, qRound(hint.base.width() * ratio),
                                       qRound(hint.base.height() * ratio));
    xcb_icccm_set_wm_normal_hints(c, w, &hints);
    xcb_flush(c);
    return true;
}

std::optional<AspectHint> aspect(QWidget* window)
{
    xcb_connection_t* c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return std::nullopt;
    const std::optional<xcb_size_hints_t> hints = readHints(c, w);
    if (!hints || !(hints->flags & XCB_ICCCM_SIZE_HINT_P_ASPECT))
        return std::nullopt;
    AspectHint hint{QSize(hints->min_aspect_num, hints->min_aspect_den), QSize()};
    if (hints->flags & XCB_ICCCM_SIZE_HINT_BASE_SIZE)
        hint.base = QSize(hints->base_width, hints->base_height);
    return hint;
}

} // namespace NightcastMonitor::X11SizeHints
