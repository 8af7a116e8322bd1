#pragma once
// Puts a window on an exact device-pixel position where Qt's logical positions cannot reach it.

#include <QPoint>

class QWidget;

namespace linuxqt {

// Puts a top-level window's outer top-left corner exactly on the device position, where the
// nearest logical position misses it by a pixel (at 125 % or 200 %, say). On X11 only, where the
// native window exists and is not yet shown; elsewhere the logical position stands.
void PlaceAtDevicePosition(const QWidget& window, QPoint devicePosition);

}  // namespace linuxqt
