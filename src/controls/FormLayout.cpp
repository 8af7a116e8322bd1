#include "controls/FormLayout.h"

#include <cstdint>

namespace controls {

int ScaleLength(int value, int to, int from) {
  const std::int64_t product = static_cast<std::int64_t>(value) * to;
  const std::int64_t magnitude = product < 0 ? -product : product;
  // Twice the quotient plus one, halved: rounds the magnitude half up, so the value rounds half
  // away from zero.
  const std::int64_t rounded = (2 * magnitude + from) / (2 * static_cast<std::int64_t>(from));
  return static_cast<int>(product < 0 ? -rounded : rounded);
}

LayoutRect ScaleRect(const LayoutRect& rect, int to, int from) {
  const int left = ScaleLength(rect.left, to, from);
  const int top = ScaleLength(rect.top, to, from);
  return {left, top, ScaleLength(rect.Right(), to, from) - left,
          ScaleLength(rect.Bottom(), to, from) - top};
}

}  // namespace controls
