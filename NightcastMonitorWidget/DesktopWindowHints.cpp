/*
 * Speaks to the X server over Qt's own xcb connection, for what the window manager has to do.
 * keepOnDesktop() writes properties on the window itself, while startMove() sends a message to the
 * root window after checking that the window manager supports it. Both give up at once on a
 * platform other than xcb. Atoms are looked up by name on each call, and each lookup waits for the
 * server's reply.
 */
#include "NightcastMonitorWidget/DesktopWindowHints.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace NightcastMonitorWidget::DesktopWindowHints {

namespace {

// The 0 asks the server to create a name it does not know yet, so a valid atom says nothing about
// support by the window manager; supported() answers that. XCB_ATOM_NONE comes back when the
// request fails. The reply is allocated by xcb and has to be freed here.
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

// Whether the window manager lists `atom` among the hints it supports (_NET_SUPPORTED on the root window).
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom)
{
    const xcb_atom_t list = internAtom(connection, "_NET_SUPPORTED");
    if (list == XCB_ATOM_NONE || atom == XCB_ATOM_NONE)
        return false;
    // Far more than any window manager lists.
    constexpr std::uint32_t longest = 4096;
    // The length is counted in units of 32 bits, so this reads at most 4096 atoms.
    const auto cookie = xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, longest);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    bool found = false;
    // A property that is not set comes back with format 0, and its value must not be read as
    // atoms.
    if (reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value's length is in bytes: 40 bytes hold 10 atoms.
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == atom;
    }
    std::free(reply);
    return found;
}

} // namespace

bool startMove(QWindow* window, const QPoint& pressedAt)
{
    if (!window || QGuiApplication::platformName() != u"xcb")
        return false;
    // A null at any step carries through to the single test below, which leaves before the
    // connection or the screen is used.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_setup_t* setup = connection ? xcb_get_setup(connection) : nullptr;
    const xcb_screen_iterator_t screens = setup ? xcb_setup_roots_iterator(setup) : xcb_screen_iterator_t{};
    if (!connection || !screens.data)
        return false;
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
    // Checked before the pointer is released or anything is sent, so after a false result the
    // caller's drag is still undisturbed.
    if (!supported(connection, root, moveResize))
        return false;

    // The window manager counts device pixels.
    const QPoint native = (QPointF(pressedAt) * window->devicePixelRatio()).toPoint();
    // These three values are set by the window manager specification for this message.
    constexpr std::uint32_t move = 8;
    constexpr std::uint32_t leftButton = 1;
    constexpr std::uint32_t fromAnApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = moveResize;
    // A press at (100, 50) on a window with a pixel ratio of 2 is sent as (200, 100).
    message.data.data32[0] = std::uint32_t(native.x());
    message.data.data32[1] = std::uint32_t(native.y());
    message.data.data32[2] = move;
    message.data.data32[3] = leftButton;
    message.data.data32[4] = fromAnApplication;
    // The press gave this client the pointer; the window manager needs it.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    // The message goes to the root window, where the window manager listens with these masks;
    // message.window says which window to move.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // xcb queues requests that have no reply, so without the flush the move could start late.
    xcb_flush(connection);
    return true;
}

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
    // to sit on before the first show.
    const auto id = xcb_window_t(window->winId());

    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> wanted;
    for (const char* name :
         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY"}) {
        if (const xcb_atom_t atom = internAtom(connection, name); atom != XCB_ATOM_NONE)
            wanted.push_back(atom);
    }
    if (state != XCB_ATOM_NONE && !wanted.empty()) {
        // Appending keeps states that are already in the list; replacing would drop them.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                            std::uint32_t(wanted.size()), wanted.data());
    }

    // The desktop number 0xFFFFFFFF means all of them.
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    const std::uint32_t allDesktops = 0xFFFFFFFFu;
    // This property holds a single number, so it is replaced, not appended to.
    if (desktop != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &allDesktops);
    xcb_flush(connection);
}

} // namespace NightcastMonitorWidget::DesktopWindowHints
