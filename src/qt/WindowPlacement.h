#pragma once
// Where to put the window so that it opens at its designed screen position in device pixels:
// Qt scales window positions by the device pixel ratio, the design does not. (The exact device
// position, where no logical one maps onto it, is linuxqt/DevicePosition.h's.)

#include <QPoint>

namespace qtui {

// The logical position that Qt maps onto the given device position at the ratio (the nearest
// one when no logical position maps onto it exactly).
QPoint LogicalPositionFor(QPoint devicePosition, double devicePixelRatio);

}  // namespace qtui
