#pragma once
// The x87 80-bit extended format (sign, 15-bit exponent, 64-bit significand with its integer bit)
// in integer arithmetic, for targets whose long double is another format. It does what the
// calculations need, with the x87's results bit for bit: widening a double, multiplication,
// division, square root, comparison, negation and rounding to double, each rounded to nearest
// with ties to even, subnormal results included; overflow gives infinity, an invalid operation
// the x87's default NaN.

#include <cstdint>

#include "core/BinaryRounding.h"

#if KESTRIN_HAS_UINT128
namespace rtl {

class PortableExtended {
 public:
  constexpr PortableExtended() = default;
  // Exact, like the conversion of a double to long double; implicit for the same reason.
  PortableExtended(double value);  // NOLINT(google-explicit-constructor)

  // The 80-bit image: significand with its explicit integer bit, then sign and biased exponent.
  static constexpr PortableExtended FromBits(std::uint64_t significand,
                                             std::uint16_t signExponent) {
    PortableExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }

  // A rounded result (see BinaryRounding.h) with its sign.
  static PortableExtended FromRounded(bool negative, const RoundedBinary& rounded);
  // Rounds m * 2^(exponent - 127), bit 127 of m set, to extended.
  static PortableExtended Round(bool negative, Uint128 m, int exponent);

  bool IsNaN() const;

  // Nearest double, ties to even; infinity beyond the double range.
  double ToDouble() const;
  // Exact in any long double with at least this format's precision and range (x87, binary128);
  // for tests and checks.
  long double ToLongDouble() const;

  friend PortableExtended operator-(PortableExtended x) {
    x.signExponent_ ^= kSignBit;
    return x;
  }
  friend PortableExtended operator*(PortableExtended x, PortableExtended y);
  friend PortableExtended operator/(PortableExtended x, PortableExtended y);
  friend PortableExtended Sqrt(PortableExtended x);

  friend bool operator==(PortableExtended a, PortableExtended b) { return Compare(a, b) == 0; }
  friend bool operator!=(PortableExtended a, PortableExtended b) { return !(a == b); }
  friend bool operator<(PortableExtended a, PortableExtended b) { return Compare(a, b) == -1; }
  friend bool operator>(PortableExtended a, PortableExtended b) { return Compare(a, b) == 1; }
  friend bool operator<=(PortableExtended a, PortableExtended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>=(PortableExtended a, PortableExtended b) {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

 private:
  static constexpr std::uint16_t kSignBit = 0x8000;

  // -1, 0 or 1 for an ordered pair, 2 when either is NaN.
  static int Compare(PortableExtended a, PortableExtended b);

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

PortableExtended Sqrt(PortableExtended x);

}  // namespace rtl
#endif
