#pragma once
// Extended precision: the arithmetic and the number text rely on the x87 80-bit extended format
// (64-bit significand, 15-bit exponent) for intermediate results. Where long double is that
// format the hardware does it (fast); elsewhere, or when the build sets
// KESTRIN_PORTABLE_EXTENDED, PortableExtended does it in integer arithmetic with the same bits.

#include <cfloat>
#include <cmath>
#include <string_view>

#if defined(KESTRIN_PORTABLE_EXTENDED) && KESTRIN_PORTABLE_EXTENDED
#define KESTRIN_EXTENDED_IS_PORTABLE 1
#elif LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define KESTRIN_EXTENDED_IS_PORTABLE 0
#else
#define KESTRIN_EXTENDED_IS_PORTABLE 1
#endif

#if KESTRIN_EXTENDED_IS_PORTABLE
#include "core/PortableExtended.h"
#if !KESTRIN_HAS_UINT128
#error "the portable extended type needs unsigned __int128 (GCC or Clang on a 64-bit target)"
#endif
#endif

namespace rtl {

#if KESTRIN_EXTENDED_IS_PORTABLE
using Extended = PortableExtended;
#else
using Extended = long double;

inline long double Sqrt(long double value) {
  return std::sqrt(value);
}
#endif

// Raises EOverflow "Floating point overflow". Out of line, so the fast path below stays small.
[[noreturn]] void RaiseOverflow();

// Halfway between the largest double and 2^1024: from here on the rounding to double goes to
// infinity (the largest double has an odd significand, so the tie rounds up too).
#if KESTRIN_EXTENDED_IS_PORTABLE
inline constexpr Extended kDoubleOverflowThreshold =
    PortableExtended::FromBits(0xFFFFFFFFFFFFFC00, 0x3FFF + 1023);
#else
inline constexpr Extended kDoubleOverflowThreshold = 0x1p1024L - 0x1p970L;
#endif

// Rounds an extended value to double, to nearest with ties to even. A finite value beyond the
// double range raises EOverflow; a value too small becomes subnormal or zero silently.
inline double RoundToDouble(Extended value) {
  // Testing before the conversion keeps it defined behaviour in every build.
  if (value >= kDoubleOverflowThreshold || value <= -kDoubleOverflowThreshold) {
    RaiseOverflow();
  }
#if KESTRIN_EXTENDED_IS_PORTABLE
  return value.ToDouble();
#else
  return static_cast<double>(value);
#endif
}

// The value of "<digits>e<exponent>" (ASCII digits, a signed decimal exponent) rounded once to
// extended, or false when it lies beyond the extended range. A NUL must follow the text (the
// hardware build reads it with strtold).
bool ReadExtended(const char* first, const char* last, Extended& out);

}  // namespace rtl
