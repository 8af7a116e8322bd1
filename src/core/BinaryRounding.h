#pragma once
// Rounding an exact binary value to a floating-point format: to nearest, ties to even, with
// gradual underflow. Shared by the portable extended arithmetic and the decimal reading, for the
// extended format (64-bit significand) and for double (53 bits).

#include <cstdint>

// It needs unsigned __int128 (GCC and Clang on 64-bit targets, emscripten's wasm32 too); without
// it (i686, where the x87 does this work) the portable code is left out.
#if defined(__SIZEOF_INT128__)
#define KESTRIN_HAS_UINT128 1
#else
#define KESTRIN_HAS_UINT128 0
#endif

#if KESTRIN_HAS_UINT128
namespace rtl {

__extension__ using Uint128 = unsigned __int128;

struct BinaryFormat {
  int precision;    // significand bits, the integer bit included
  int minExponent;  // exponent of the smallest normal number
  int maxExponent;  // exponent of the largest finite number
};

inline constexpr BinaryFormat kExtendedFormat{64, -16382, 16383};
inline constexpr BinaryFormat kDoubleFormat{53, -1022, 1023};

// A rounded value: significand * 2^(exponent - precision + 1). A normal result has the integer
// bit (bit precision-1) set; a subnormal one has exponent == minExponent and that bit clear,
// zero included.
struct RoundedBinary {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool overflow = false;  // beyond the format's range: infinity
};

// Rounds m * 2^(exponent - 127), where m has bit 127 set, so the value lies in
// [2^exponent, 2^(exponent+1)). Bits of m below the rounding position only matter through their
// comparison with one half, so a caller may fold an inexact remainder into bit 0 (a sticky bit).
inline RoundedBinary RoundBinary(Uint128 m, int exponent, BinaryFormat format) {
  RoundedBinary out;
  // How many low bits of m are dropped: more when the result is subnormal.
  int shift = 128 - format.precision;
  if (exponent < format.minExponent) {
    const int below = format.minExponent - exponent;
    if (shift + below > 128) {
      out.exponent = format.minExponent;  // less than half the smallest subnormal: zero
      return out;
    }
    shift += below;
    exponent = format.minExponent;
  }
  std::uint64_t kept = shift == 128 ? 0 : static_cast<std::uint64_t>(m >> shift);
  const Uint128 half = Uint128{1} << (shift - 1);
  const Uint128 rest = shift == 128 ? m : m & ((Uint128{1} << shift) - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) {
    ++kept;
    // Carried out of the significand (wrapped to 0 when precision is 64): one binade up.
    if (kept == std::uint64_t{1} << (format.precision - 1) << 1) {
      kept = std::uint64_t{1} << (format.precision - 1);
      ++exponent;
    }
  }
  if (exponent > format.maxExponent) {
    out.overflow = true;
    return out;
  }
  out.significand = kept;
  out.exponent = exponent;
  return out;
}

}  // namespace rtl
#endif
