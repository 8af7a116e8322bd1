#pragma once
// The application's own connection to the X server, for the few window properties Qt has no
// call for.

#include <xcb/xcb.h>

namespace linuxqt {

// Qt's xcb connection; nullptr on every other platform (Wayland, offscreen, ...), and wherever
// Qt has none. Every use goes through here: the offscreen platform answers the X11 interface
// with a null connection.
xcb_connection_t* X11Connection();

}  // namespace linuxqt
