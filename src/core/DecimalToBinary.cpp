#include "core/DecimalToBinary.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <system_error>
#include <version>

#include "core/BigNatural.h"
#include "core/BinaryRounding.h"

namespace rtl {

#if KESTRIN_HAS_UINT128
namespace {

// Quotient bits of the division below: a few more than any format's precision, so that the
// rounding sees its guard bit and the remainder sits below as a sticky bit.
constexpr int kQuotientBits = 70;

// Decimal places from which a value is certainly beyond a format's range, or below half its
// smallest subnormal (log10(2) < 0.30103).
std::int64_t OverflowPoint(BinaryFormat format) {
  return (static_cast<std::int64_t>(format.maxExponent + 1) * 30103) / 100000 + 2;
}
std::int64_t UnderflowPoint(BinaryFormat format) {
  return -(static_cast<std::int64_t>(format.precision - format.minExponent) * 30103) / 100000 - 2;
}

int BitLength(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 128 - std::countl_zero(high)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

}  // namespace

RoundedBinary DecimalToBinary(std::string_view digits, std::int64_t exponent10,
                              BinaryFormat format) {
  while (!digits.empty() && digits.front() == '0') {
    digits.remove_prefix(1);
  }
  RoundedBinary zero;
  zero.exponent = format.minExponent;
  if (digits.empty()) {
    return zero;
  }
  // The value lies in [10^(point-1), 10^point).
  const std::int64_t point = static_cast<std::int64_t>(digits.size()) + exponent10;
  if (point > OverflowPoint(format)) {
    RoundedBinary overflow;
    overflow.overflow = true;
    return overflow;
  }
  if (point < UnderflowPoint(format)) {
    return zero;
  }

  BigNatural number = BigNatural::FromDecimal(digits);
  if (exponent10 >= 0) {
    // An integer: its top bits and whether any below them is set.
    number.MultiplyByPowerOfTen(static_cast<int>(exponent10));
    return RoundBinary(number.TopBits(), number.BitLength() - 1, format);
  }

  // number / 10^-exponent10, scaled by 2^scale so that the quotient has kQuotientBits or one
  // more bits; the remainder becomes the sticky bit.
  BigNatural divisor(1);
  divisor.MultiplyByPowerOfTen(static_cast<int>(-exponent10));
  const int scale = kQuotientBits + divisor.BitLength() - number.BitLength();
  if (scale > 0) {
    number.ShiftLeft(scale);
  } else {
    divisor.ShiftLeft(-scale);
  }
  const Uint128 quotient = number.DivideSmallQuotient(divisor, kQuotientBits + 1);
  const bool inexact = !number.IsZero();
  const int length = BitLength(quotient);
  const Uint128 m = (quotient << (128 - length)) | static_cast<Uint128>(inexact);
  return RoundBinary(m, length - 1 - scale, format);
}

DecimalText SplitDecimalText(const char* first, const char* last) {
  DecimalText text;
  const char* e = first;
  while (e != last && *e != 'e') {
    ++e;
  }
  text.digits = std::string_view(first, static_cast<std::size_t>(e - first));
  if (e != last) {
    ++e;
    const bool negative = e != last && *e == '-';
    if (e != last && (*e == '-' || *e == '+')) {
      ++e;
    }
    std::int64_t exponent = 0;
    for (; e != last; ++e) {
      exponent = exponent * 10 + (*e - '0');
    }
    text.exponent10 = negative ? -exponent : exponent;
  }
  return text;
}

bool PortableReadDouble(const char* first, const char* last, double& out) {
  const DecimalText text = SplitDecimalText(first, last);
  const RoundedBinary r = DecimalToBinary(text.digits, text.exponent10, kDoubleFormat);
  const std::uint64_t integerBit = std::uint64_t{1} << 52;
  if (text.digits.find_first_not_of('0') == std::string_view::npos) {
    out = 0;
    return true;
  }
  if (r.overflow || r.significand == 0) {
    return false;
  }
  const std::uint64_t biased =
      (r.significand & integerBit) != 0 ? static_cast<std::uint64_t>(r.exponent + 1023) : 0;
  const std::uint64_t bits = (biased << 52) | (r.significand & (integerBit - 1));
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

#endif

bool ReadDouble(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, out).ec == std::errc();
#elif KESTRIN_HAS_UINT128
  return PortableReadDouble(first, last, out);
#else
#error "no way to read a double: neither std::from_chars for double nor unsigned __int128"
#endif
}

}  // namespace rtl
