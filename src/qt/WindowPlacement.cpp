#include "qt/WindowPlacement.h"

#include <cmath>
#include <cstdlib>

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

}  // namespace qtui
