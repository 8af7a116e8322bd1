/*
 * Writes the text "dark" into a property of the native window over the connection from
 * X11Connection(), after looking up the property's name and type as atoms. Without a connection or
 * either atom it returns and the window stays as it is.
 */
#include "linuxqt/DarkTitleBar.h"

#include <QWidget>
#include <cstdint>
#include <string_view>

#include "linuxqt/X11Connection.h"
#include "linuxqt/XcbReply.h"

namespace linuxqt {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  // The 0 lets the server create an atom it does not know yet, so XCB_ATOM_NONE comes from a
  // failed request.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void AskForDarkTitleBar(const QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  const xcb_atom_t variant = Atom(connection, "_GTK_THEME_VARIANT");
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
    return;
  }
  constexpr std::string_view kDark = "dark";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      variant, utf8, 8, static_cast<std::uint32_t>(kDark.size()), kDark.data());
  // xcb buffers requests; unflushed, the property could arrive after the window is shown.
  xcb_flush(connection);
}

}  // namespace linuxqt
