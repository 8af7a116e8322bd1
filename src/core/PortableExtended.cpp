#include "core/PortableExtended.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if KESTRIN_HAS_UINT128
namespace rtl {
namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxBiased = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

enum class Kind { Zero, Finite, Infinity, NaN };

// An operand taken apart: a finite nonzero value is significand * 2^(exponent - 63) with bit 63
// of the significand set (subnormals normalised).
struct Parts {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Parts Unpack(PortableExtended x) {
  const std::uint16_t se = x.SignExponent();
  const bool negative = (se & 0x8000) != 0;
  const int biased = se & kMaxBiased;
  const std::uint64_t s = x.Significand();
  if (biased == kMaxBiased) {
    // Without the integer bit: a pseudo-infinity or pseudo-NaN, invalid on the x87 (significand
    // 0 marks an invalid encoding below).
    return {s == kIntegerBit ? Kind::Infinity : Kind::NaN, negative, 0,
            (s & kIntegerBit) != 0 ? s : 0};
  }
  if (biased == 0) {
    if (s == 0) {
      return {Kind::Zero, negative, 0, 0};
    }
    // Subnormal (or the x87's pseudo-denormal, which means the same): exponent as the smallest
    // normal's.
    const int lead = std::countl_zero(s);
    return {Kind::Finite, negative, 1 - kBias - lead, s << lead};
  }
  if ((s & kIntegerBit) == 0) {
    return {Kind::NaN, negative, 0, 0};  // an unnormal, which the x87 refuses as invalid
  }
  return {Kind::Finite, negative, biased - kBias, s};
}

// The x87's "real indefinite".
PortableExtended DefaultNaN() {
  return PortableExtended::FromBits(kIntegerBit | kQuietBit, 0xFFFF);
}

PortableExtended Infinity(bool negative) {
  return PortableExtended::FromBits(kIntegerBit, negative ? 0xFFFF : kMaxBiased);
}

PortableExtended Zero(bool negative) {
  return PortableExtended::FromBits(0, negative ? 0x8000 : 0);
}

// A NaN operand comes back quiet; of two, the one with the larger significand, as on the x87.
// An invalid encoding gives the default NaN.
PortableExtended PropagateNaN(const Parts& a, PortableExtended x, const Parts& b,
                              PortableExtended y) {
  auto quiet = [](const Parts& p, PortableExtended v) {
    return p.significand == 0
               ? DefaultNaN()
               : PortableExtended::FromBits(v.Significand() | kQuietBit, v.SignExponent());
  };
  if (a.kind == Kind::NaN && b.kind == Kind::NaN) {
    return (b.significand | kQuietBit) > (a.significand | kQuietBit) ? quiet(b, y) : quiet(a, x);
  }
  return a.kind == Kind::NaN ? quiet(a, x) : quiet(b, y);
}

}  // namespace

PortableExtended::PortableExtended(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  signExponent_ = negative ? kSignBit : 0;
  if (biased == 0x7FF) {
    // Infinity, or a NaN made quiet as the x87 loads it.
    significand_ = kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0);
    signExponent_ |= kMaxBiased;
  } else if (biased == 0) {
    if (fraction != 0) {
      const int lead = std::countl_zero(fraction);
      significand_ = fraction << lead;
      signExponent_ |= static_cast<std::uint16_t>(-lead - 1011 + kBias);
    }
  } else {
    significand_ = kIntegerBit | (fraction << 11);
    signExponent_ |= static_cast<std::uint16_t>(biased - 1023 + kBias);
  }
}

PortableExtended PortableExtended::FromRounded(bool negative, const RoundedBinary& rounded) {
  if (rounded.overflow) {
    return Infinity(negative);
  }
  const bool normal = (rounded.significand & kIntegerBit) != 0;
  const auto biased = static_cast<std::uint16_t>(normal ? rounded.exponent + kBias : 0);
  return FromBits(rounded.significand,
                  static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)));
}

PortableExtended PortableExtended::Round(bool negative, Uint128 m, int exponent) {
  return FromRounded(negative, RoundBinary(m, exponent, kExtendedFormat));
}

bool PortableExtended::IsNaN() const {
  return Unpack(*this).kind == Kind::NaN;
}

double PortableExtended::ToDouble() const {
  const Parts p = Unpack(*this);
  std::uint64_t bits = p.negative ? std::uint64_t{1} << 63 : 0;
  switch (p.kind) {
    case Kind::Zero:
      break;
    case Kind::NaN:
      // The x87 stores a NaN's leading fraction bits; the default NaN for an invalid encoding.
      bits |= (std::uint64_t{0x7FF} << 52) |
              ((p.significand == 0 ? kQuietBit : p.significand) & ~kIntegerBit) >> 11;
      break;
    case Kind::Infinity:
      bits |= std::uint64_t{0x7FF} << 52;
      break;
    case Kind::Finite: {
      const RoundedBinary r = RoundBinary(Uint128{p.significand} << 64, p.exponent, kDoubleFormat);
      if (r.overflow) {
        bits |= std::uint64_t{0x7FF} << 52;
      } else {
        const std::uint64_t integerBit = std::uint64_t{1} << 52;
        const std::uint64_t biased =
            (r.significand & integerBit) != 0 ? static_cast<std::uint64_t>(r.exponent + 1023) : 0;
        bits |= (biased << 52) | (r.significand & (integerBit - 1));
      }
      break;
    }
  }
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

long double PortableExtended::ToLongDouble() const {
  static_assert(std::numeric_limits<long double>::digits >= 64 &&
                    std::numeric_limits<long double>::max_exponent >= 16384,
                "long double cannot hold every extended value");
  const Parts p = Unpack(*this);
  long double magnitude = 0;
  switch (p.kind) {
    case Kind::Zero:
      break;
    case Kind::NaN:
      magnitude = std::numeric_limits<long double>::quiet_NaN();
      break;
    case Kind::Infinity:
      magnitude = std::numeric_limits<long double>::infinity();
      break;
    case Kind::Finite:
      magnitude = std::ldexp(static_cast<long double>(p.significand), p.exponent - 63);
      break;
  }
  return p.negative ? -magnitude : magnitude;
}

PortableExtended operator*(PortableExtended x, PortableExtended y) {
  const Parts a = Unpack(x);
  const Parts b = Unpack(y);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::NaN || b.kind == Kind::NaN) {
    return PropagateNaN(a, x, b, y);
  }
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    return a.kind == Kind::Zero || b.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
  }
  if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
    return Zero(negative);
  }
  // Both significands lie in [2^63, 2^64): the product lies in [2^126, 2^128), exact.
  Uint128 product = Uint128{a.significand} * b.significand;
  int exponent = a.exponent + b.exponent;
  if ((product >> 127) != 0) {
    ++exponent;
  } else {
    product <<= 1;
  }
  return PortableExtended::Round(negative, product, exponent);
}

PortableExtended operator/(PortableExtended x, PortableExtended y) {
  const Parts a = Unpack(x);
  const Parts b = Unpack(y);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::NaN || b.kind == Kind::NaN) {
    return PropagateNaN(a, x, b, y);
  }
  if (a.kind == Kind::Infinity) {
    return b.kind == Kind::Infinity ? DefaultNaN() : Infinity(negative);
  }
  if (b.kind == Kind::Infinity) {
    return Zero(negative);
  }
  if (b.kind == Kind::Zero) {
    return a.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
  }
  if (a.kind == Kind::Zero) {
    return Zero(negative);
  }
  // A 64-bit quotient with its top bit set: the dividend's significand is shifted one place less
  // when it is the larger.
  const bool larger = a.significand >= b.significand;
  const Uint128 dividend = Uint128{a.significand} << (larger ? 63 : 64);
  const auto quotient = static_cast<std::uint64_t>(dividend / b.significand);
  const auto remainder = static_cast<std::uint64_t>(dividend % b.significand);
  // The remainder's fraction of the divisor, as below: exactly one half, above, below, or none.
  const Uint128 twice = Uint128{remainder} << 1;
  std::uint64_t low = 0;
  if (twice == b.significand) {
    low = kIntegerBit;
  } else if (twice > b.significand) {
    low = kIntegerBit | 1;
  } else if (remainder != 0) {
    low = 1;
  }
  const int exponent = a.exponent - b.exponent - (larger ? 0 : 1);
  return PortableExtended::Round(negative, (Uint128{quotient} << 64) | low, exponent);
}

PortableExtended Sqrt(PortableExtended x) {
  const Parts a = Unpack(x);
  if (a.kind == Kind::NaN) {
    return PropagateNaN(a, x, a, x);
  }
  if (a.kind == Kind::Zero) {
    return x;
  }
  if (a.negative) {
    return DefaultNaN();
  }
  if (a.kind == Kind::Infinity) {
    return x;
  }
  // value = n * 2^(e - 127) with e - 127 even, n in [2^126, 2^128): the root's integer part s
  // has 64 bits.
  const bool odd = (a.exponent & 1) != 0;
  const Uint128 n = Uint128{a.significand} << (odd ? 64 : 63);
  // A double estimate is good to about 2^12 units; one Newton step brings it within one.
  const double estimate = std::sqrt(static_cast<double>(n));
  Uint128 s = estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  s = (s + n / s) / 2;
  constexpr Uint128 kMax = ~std::uint64_t{0};
  if (s > kMax) {
    s = kMax;
  }
  while (s * s > n) {
    --s;
  }
  while (s < kMax && (s + 1) * (s + 1) <= n) {
    ++s;
  }
  // sqrt(n) = s + d, 0 <= d < 1; d > 1/2 exactly when n - s^2 > s (d is never exactly 1/2).
  const Uint128 remainder = n - s * s;
  std::uint64_t low = 0;
  if (remainder > s) {
    low = kIntegerBit | 1;
  } else if (remainder != 0) {
    low = 1;
  }
  const int exponent = (a.exponent - (odd ? 1 : 0)) / 2;
  return PortableExtended::Round(false, (s << 64) | low, exponent);
}

int PortableExtended::Compare(PortableExtended a, PortableExtended b) {
  const Parts pa = Unpack(a);
  const Parts pb = Unpack(b);
  if (pa.kind == Kind::NaN || pb.kind == Kind::NaN) {
    return 2;
  }
  if (pa.kind == Kind::Zero && pb.kind == Kind::Zero) {
    return 0;
  }
  // Magnitudes ordered by exponent, then significand (a pseudo-denormal included).
  auto magnitude = [](const Parts& p) {
    return p.kind == Kind::Zero ? 0
           : p.kind == Kind::Infinity
               ? ~Uint128{0}
               : (Uint128{static_cast<std::uint32_t>(p.exponent + 20000)} << 64) | p.significand;
  };
  const bool na = pa.kind != Kind::Zero && pa.negative;
  const bool nb = pb.kind != Kind::Zero && pb.negative;
  if (na != nb) {
    return na ? -1 : 1;
  }
  const Uint128 ma = magnitude(pa);
  const Uint128 mb = magnitude(pb);
  if (ma == mb) {
    return 0;
  }
  return (ma < mb) != na ? -1 : 1;
}

}  // namespace rtl
#endif
