#pragma once
// An unsigned integer of any size, with just what exact decimal <-> binary conversion needs:
// multiplying by small numbers and powers of ten, shifting, comparing, subtracting, and a
// division whose quotient is known to be small.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/BinaryRounding.h"

#if KESTRIN_HAS_UINT128
namespace rtl {

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);
  // Decimal digits '0'..'9' only.
  static BigNatural FromDecimal(std::string_view digits);

  bool IsZero() const { return limbs_.empty(); }
  // Position of the highest set bit plus one; 0 for zero.
  int BitLength() const;
  // The highest 128 bits, shifted so that bit 127 is the highest set bit; a nonzero bit below
  // them is folded into bit 0. Not for zero.
  Uint128 TopBits() const;

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0);
  void MultiplyByPowerOfTen(int exponent);
  void ShiftLeft(int bits);
  void ShiftRightOne();
  // *this -= other; other must not be larger.
  void Subtract(const BigNatural& other);

  friend int Compare(const BigNatural& a, const BigNatural& b);

  // floor(*this / divisor), known to be below 2^bits (bits <= 128); *this becomes the remainder.
  Uint128 DivideSmallQuotient(const BigNatural& divisor, int bits);

 private:
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

}  // namespace rtl
#endif
