#include "qt/WindowPlacement.h"

#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "qt/X11Connection.h"

namespace qtui {

namespace {

int LogicalFor(int device, double ratio) {
  // Qt rounds logical * ratio to the nearest integer; try the neighbours of the exact quotient.
  const int guess = static_cast<int>(std::floor(device / ratio));
  int best = guess;
  int bestError = -1;
  for (int candidate = guess - 1; candidate <= guess + 2; ++candidate) {
    const int error = std::abs(static_cast<int>(std::lround(candidate * ratio)) - device);
    if (bestError < 0 || error < bestError) {
      best = candidate;
      bestError = error;
    }
  }
  return best;
}

}  // namespace

QPoint LogicalPositionFor(QPoint devicePosition, double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  return {LogicalFor(devicePosition.x(), ratio), LogicalFor(devicePosition.y(), ratio)};
}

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

}  // namespace qtui
