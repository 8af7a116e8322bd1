#pragma once
// Where to put the window so that it opens at its designed screen position in device pixels:
// Qt scales window positions by the device pixel ratio, the design does not.

#include <QPoint>

class QWidget;

namespace qtui {

// The logical position that Qt maps onto the given device position at the ratio (the nearest
// one when no logical position maps onto it exactly).
QPoint LogicalPositionFor(QPoint devicePosition, double devicePixelRatio);

// Puts a top-level window's outer top-left corner exactly on the device position, where the
// nearest logical position misses it by a pixel (at 125 % or 200 %, say). On X11 only, where the
// native window exists and is not yet shown; elsewhere the logical position stands.
void PlaceAtDevicePosition(const QWidget& window, QPoint devicePosition);

}  // namespace qtui
