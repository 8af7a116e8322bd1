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

// Raises EOverflow "Floating point overflow". Out of line, so the fast path below stays small.
[[noreturn]] void RaiseOverflow();

// Rounds an extended value to double, to nearest with ties to even. A finite value beyond the
// double range raises EOverflow; a value too small becomes subnormal or zero silently.
inline double RoundToDouble(Extended value) {
  // Halfway between the largest double and 2^1024: from here on the rounding goes to infinity
  // (the largest double has an odd significand, so the tie rounds up too). Testing before the
  // conversion keeps it defined behaviour in every build.
  constexpr Extended kOverflowThreshold = 0x1p1024L - 0x1p970L;
  if (value >= kOverflowThreshold || value <= -kOverflowThreshold) {
    RaiseOverflow();
  }
  return static_cast<double>(value);
}

}  // namespace rtl
