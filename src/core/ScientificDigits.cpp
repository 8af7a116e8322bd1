#include "core/ScientificDigits.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <version>

#include "core/BigNatural.h"

namespace rtl {
namespace {

constexpr int kDigits = 18;

}  // namespace

#if KESTRIN_HAS_UINT128
namespace {

constexpr std::uint64_t kLow = 100000000000000000;    // 10^17
constexpr std::uint64_t kHigh = 1000000000000000000;  // 10^18

}  // namespace

ScientificDigits PortableScientificDigits(double magnitude) {
  // magnitude = significand * 2^exponent2, exactly.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent2 = (biased == 0 ? 1 : biased) - 1075;

  // q = magnitude * 10^(17 - exponent10) lies in [10^17, 10^18) for the right exponent10; the
  // logarithm's guess is off by at most one near powers of ten.
  int exponent10 = static_cast<int>(std::floor(std::log10(magnitude)));
  for (;;) {
    BigNatural numerator(significand);
    BigNatural denominator(1);
    const int scale = kDigits - 1 - exponent10;
    if (exponent2 > 0) {
      numerator.ShiftLeft(exponent2);
    } else {
      denominator.ShiftLeft(-exponent2);
    }
    if (scale > 0) {
      numerator.MultiplyByPowerOfTen(scale);
    } else {
      denominator.MultiplyByPowerOfTen(-scale);
    }
    // Below 10^19 < 2^64 whenever the guess is at most one too small.
    auto q = static_cast<std::uint64_t>(numerator.DivideSmallQuotient(denominator, 64));
    if (q >= kHigh) {
      ++exponent10;
      continue;
    }
    if (q < kLow) {
      --exponent10;
      continue;
    }
    // The remainder against half the divisor: above, or exactly half with q odd, rounds up.
    numerator.ShiftLeft(1);
    const int half = Compare(numerator, denominator);
    if (half > 0 || (half == 0 && (q & 1) != 0)) {
      ++q;
    }
    if (q == kHigh) {
      q = kLow;
      ++exponent10;
    }
    ScientificDigits out{};
    out.exponent10 = exponent10;
    for (int k = kDigits - 1; k >= 0; --k) {
      out.digits[k] = static_cast<char>('0' + q % 10);
      q /= 10;
    }
    return out;
  }
}

#endif

ScientificDigits ExactScientificDigits(double magnitude) {
#if defined(__cpp_lib_to_chars)
  // "d.ddd...de[+-]xx"
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, magnitude,
                                     std::chars_format::scientific, kDigits - 1);
  ScientificDigits out{};
  out.digits[0] = text[0];
  std::memcpy(out.digits + 1, text + 2, kDigits - 1);
  const char* sign = text + kDigits + 2;
  std::from_chars(sign + 1, written.ptr, out.exponent10);
  if (*sign == '-') {
    out.exponent10 = -out.exponent10;
  }
  return out;
#elif KESTRIN_HAS_UINT128
  return PortableScientificDigits(magnitude);
#else
#error "no way to write a double's digits: neither std::to_chars for double nor unsigned __int128"
#endif
}

}  // namespace rtl
