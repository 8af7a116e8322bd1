#include "linuxqt/DevicePosition.h"

#include <QWidget>
#include <cstdint>

#include "linuxqt/X11Connection.h"

namespace linuxqt {

void PlaceAtDevicePosition(const QWidget& window, QPoint devicePosition) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || !window.isWindow()) {
    return;
  }
  // Before the first map the position is the frame's: Qt asks for north-west gravity when a
  // window is moved before it exists, and the window manager puts its frame's corner there.
  const std::uint32_t position[] = {static_cast<std::uint32_t>(devicePosition.x()),
                                    static_cast<std::uint32_t>(devicePosition.y())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
  xcb_flush(connection);
}

}  // namespace linuxqt
