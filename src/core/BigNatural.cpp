/*
 * Does exact arithmetic on 32-bit limbs, carrying through 64-bit intermediates. Zero is the empty
 * vector, and BitLength and Compare rely on a nonzero top limb, so the operations that can clear
 * it end in Trim. Division is built from the shifts, Compare and Subtract, and works on the object
 * itself.
 */
#include "core/BigNatural.h"

#include <bit>
#include <cstddef>

#if KESTRIN_HAS_UINT128
namespace rtl {

BigNatural::BigNatural(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

BigNatural BigNatural::FromDecimal(std::string_view digits) {
  BigNatural n;
  n.limbs_.reserve(digits.size() / 9 + 1);
  // Nine digits at a time: 10^9 fits a limb.
  std::size_t i = 0;
  while (i < digits.size()) {
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    // Appends the chunk's digits. The last chunk may be shorter and then has a smaller scale:
    // "1234567890" gives 123456789, then 123456789 * 10 + 0.
    n.MultiplyAdd(scale, chunk);
  }
  return n;
}

int BigNatural::BitLength() const {
  if (limbs_.empty()) {
    return 0;
  }
  return static_cast<int>(limbs_.size() * 32) - std::countl_zero(limbs_.back());
}

Uint128 BigNatural::TopBits() const {
  // Bits [low, low + 128) of the number, low = BitLength() - 128.
  const int low = BitLength() - 128;
  Uint128 top = 0;
  if (low <= 0) {
    for (std::size_t k = limbs_.size(); k-- > 0;) {
      top = (top << 32) | limbs_[k];
    }
    // At most four limbs, so nothing was lost above. Zero would shift by 128, which is undefined.
    return top << -low;
  }
  const auto first = static_cast<std::size_t>(low / 32);
  const int offset = low % 32;
  // For 200 bits, low is 72, first 2 and offset 8: the low 8 bits of limb 2 and all of limbs 0 and
  // 1 go into sticky.
  bool sticky = (limbs_[first] & ((std::uint32_t{1} << offset) - 1)) != 0;
  for (std::size_t k = 0; k < first; ++k) {
    sticky = sticky || limbs_[k] != 0;
  }
  top = limbs_[first] >> offset;
  for (std::size_t j = 1; j <= 4 && first + j < limbs_.size(); ++j) {
    const int shift = 32 * static_cast<int>(j) - offset;
    // With offset 0 four limbs already fill the window, and the fifth would need an undefined
    // shift by 128.
    if (shift < 128) {
      top |= Uint128{limbs_[first + j]} << shift;
    }
  }
  return top | static_cast<Uint128>(sticky);
}

void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  // For zero the loop does not run, and the addend becomes the only limb.
  if (carry != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  Trim();
}

void BigNatural::MultiplyByPowerOfTen(int exponent) {
  for (; exponent >= 9; exponent -= 9) {
    MultiplyAdd(1000000000);
  }
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) {
    rest *= 10;
  }
  if (rest != 1) {
    MultiplyAdd(rest);
  }
}

void BigNatural::ShiftLeft(int bits) {
  if (limbs_.empty() || bits == 0) {
    return;
  }
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  // A part of 0 is skipped because shifting a 32-bit limb right by 32 is undefined.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) {
      limbs_.push_back(carry);
    }
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

void BigNatural::ShiftRightOne() {
  std::uint32_t carry = 0;
  for (std::size_t k = limbs_.size(); k-- > 0;) {
    const std::uint32_t next = limbs_[k] << 31;
    limbs_[k] = (limbs_[k] >> 1) | carry;
    carry = next;
  }
  Trim();
}

void BigNatural::Subtract(const BigNatural& other) {
  std::int64_t borrow = 0;
  for (std::size_t k = 0; k < limbs_.size(); ++k) {
    std::int64_t difference = std::int64_t{limbs_[k]} - borrow -
                              (k < other.limbs_.size() ? std::int64_t{other.limbs_[k]} : 0);
    // The difference is never below -2^32, so a borrow of one is enough.
    borrow = difference < 0 ? 1 : 0;
    limbs_[k] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  Trim();
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) {
    return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  }
  for (std::size_t k = a.limbs_.size(); k-- > 0;) {
    if (a.limbs_[k] != b.limbs_[k]) {
      return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
    }
  }
  return 0;
}

Uint128 BigNatural::DivideSmallQuotient(const BigNatural& divisor, int bits) {
  // Schoolbook binary long division: one quotient bit per step, highest first.
  BigNatural shifted = divisor;
  // 7 / 2 with bits 2: 7 - 4 leaves 3 and sets bit 1, 3 - 2 leaves 1 and sets bit 0, so the
  // quotient is 3 and the remainder 1.
  shifted.ShiftLeft(bits - 1);
  Uint128 quotient = 0;
  for (int bit = bits - 1; bit >= 0; --bit) {
    if (Compare(*this, shifted) >= 0) {
      Subtract(shifted);
      quotient |= Uint128{1} << bit;
    }
    if (bit > 0) {
      // These steps exactly undo the shift left, so no set bit is lost and the last comparison is
      // with the divisor itself.
      shifted.ShiftRightOne();
    }
  }
  return quotient;
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) {
    limbs_.pop_back();
  }
}

}  // namespace rtl
#endif
