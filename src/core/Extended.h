#pragma once
// Extended precision: the arithmetic and the number text rely on a 64-bit significand and a
// 15-bit exponent for intermediate results. A platform with a narrower long double would print
// different digits, so refuse to build there.

#include <limits>

namespace rtl {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Kestrin needs long double to be the x87 80-bit extended format (64-bit "
              "significand, 15-bit exponent), as on x86-64 with GCC or Clang");

// Rounds an extended value to double, to nearest with ties to even. A finite value beyond the
// double range raises EOverflow; a value too small becomes subnormal or zero silently.
double RoundToDouble(Extended value);

}  // namespace rtl
