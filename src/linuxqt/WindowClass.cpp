/*
 * Sets WM_CLASS on a window's native X11 window over Qt's own connection. The property holds two
 * strings, so SetWindowClass first reads the present value through InstanceName, keeps its first
 * string and writes it back with the new second one.
 */
#include "linuxqt/WindowClass.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "linuxqt/X11Connection.h"
#include "linuxqt/XcbReply.h"

namespace linuxqt {

namespace {

QByteArray InstanceName(xcb_connection_t* connection, xcb_window_t window) {
  // The 0 after the connection leaves the property in place after reading; 256 counts four-byte
  // units, so up to 1024 bytes come back.
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
  const XcbReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, cookie, nullptr));
  // A failed request gives no reply, and a window without the property answers with format 0; both
  // yield an empty name, for which SetWindowClass substitutes the class.
  if (!reply || reply->format != 8) {
    return {};
  }
  const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         xcb_get_property_value_length(reply.get()));
  return value.left(value.indexOf('\0'));  // "instance\0class\0"
}

}  // namespace

void SetWindowClass(QWidget& window, const QString& windowClass) {
  // Other platforms (offscreen among them) may hand out the X11 interface without a connection.
  xcb_connection_t* const connection = X11Connection();
  if (connection == nullptr || windowClass.isEmpty()) {
    return;
  }
  const auto id = static_cast<xcb_window_t>(window.winId());  // creates the native window
  QByteArray instance = InstanceName(connection, id);
  if (instance.isEmpty()) {
    instance = windowClass.toLocal8Bit();
  }
  // Both terminators belong to the value: "prog" and "App" give "prog\0App\0", 9 bytes.
  const QByteArray value = instance + '\0' + windowClass.toLocal8Bit() + '\0';
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(value.size()), value.constData());
  // xcb only queues the request; this sends it now.
  xcb_flush(connection);
}

}  // namespace linuxqt
