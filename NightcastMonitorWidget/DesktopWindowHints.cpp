/*
 * Writes window manager hints straight onto a window's X11 properties through Qt's own xcb
 * connection. Each hint name is first resolved to an atom by the server, and a name that cannot be
 * resolved is skipped without giving up the rest.
 */
#include "NightcastMonitorWidget/DesktopWindowHints.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace NightcastMonitorWidget::DesktopWindowHints {

namespace {

// Waits for the server's reply. The zero argument asks for the atom to be created if missing, so
// XCB_ATOM_NONE means the request failed. The reply is allocated by xcb and must be freed here.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

void keepOnDesktop(QWindow* window)
{
    // Other platforms (offscreen among them) may offer the X11 interface too, without an X server.
    if (!window || QGuiApplication::platformName() != u"xcb")
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // winId() creates the native window if there is none yet, which gives the properties something
    // to attach to before the first show.
    const auto id = xcb_window_t(window->winId());

    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> wanted;
    for (const char* name :
         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY"}) {
        if (const xcb_atom_t atom = internAtom(connection, name); atom != XCB_ATOM_NONE)
            wanted.push_back(atom);
    }
    // Appending keeps states already set on the window; the length counts 32-bit atoms, not bytes.
    if (state != XCB_ATOM_NONE && !wanted.empty()) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                            std::uint32_t(wanted.size()), wanted.data());
    }

    // The desktop number 0xFFFFFFFF means all of them.
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    const std::uint32_t allDesktops = 0xFFFFFFFFu;
    if (desktop != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &allDesktops);
    // The property requests wait in the output buffer until flushed.
    xcb_flush(connection);
}

} // namespace NightcastMonitorWidget::DesktopWindowHints
