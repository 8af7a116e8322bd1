#include "core/Extended.h"

#include <cmath>

#include "core/Exceptions.h"

namespace rtl {

double RoundToDouble(Extended value) {
  // Halfway between the largest double and 2^1024: from here on the rounding goes to infinity
  // (the largest double has an odd significand, so the tie rounds up too). Testing before the
  // conversion keeps it defined behaviour in every build.
  constexpr Extended kOverflowThreshold = 0x1p1024L - 0x1p970L;
  if (std::fabs(value) >= kOverflowThreshold)
    throw EOverflow(kOverflowMessage);
  return static_cast<double>(value);
}

}  // namespace rtl
