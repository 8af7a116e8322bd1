#pragma once
// The first 18 significant decimal digits of a double's exact value, rounded to nearest with ties
// to even: what std::to_chars gives in scientific form with 17 digits after the point.

#include <cstdint>

namespace rtl {

struct ScientificDigits {
  char digits[18];  // d.ddd... without the point
  int exponent10;   // of the first digit
};

#if defined(__SIZEOF_INT128__)
// For a positive finite double. Exact big-integer arithmetic.
ScientificDigits PortableScientificDigits(double magnitude);
#endif
// The library's std::to_chars where it has one for double, else PortableScientificDigits.
ScientificDigits ExactScientificDigits(double magnitude);

}  // namespace rtl
