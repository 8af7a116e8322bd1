// The portable extended arithmetic and the exact decimal conversions against the x87 hardware
// and the C library, on the same operands and texts: every result must have the same bits.
//
// The first byte chooses what runs:
//   0  arithmetic: a mask byte, then two 80-bit images (significand, then sign and exponent).
//      The mask keeps only the top bits of both significands, so that products land on ties.
//      Both operands go through *, /, square root, comparison and rounding to double; the first
//      eight bytes of the first operand also as a double through the widening.
//   1  the extended reading against strtold: a shape byte, an 80-bit image, two exponent bytes,
//      then digits. Shapes: the digits as they are; the exact decimal of the image; the exact
//      midpoint between the image and the next value; a hair above or below that midpoint; an
//      integer of 4933 digits, the most a number text may have.
//   2  the double reading and digits against std::from_chars and std::to_chars: eight bytes of a
//      double, a shape byte: its exact midpoint with the next double (or a hair off it), or the
//      18 significant digits of the double.
// Only where long double is the x87 format; elsewhere the target checks nothing.

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

#include "core/DecimalToBinary.h"
#include "core/PortableExtended.h"
#include "core/ScientificDigits.h"

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

namespace {

using rtl::PortableExtended;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t Next64() {
    std::uint64_t v = 0;
    for (int k = 0; k < 8; ++k) {
      v |= std::uint64_t{Next()} << (8 * k);
    }
    return v;
  }
  std::uint16_t Next16() { return static_cast<std::uint16_t>(Next() | (Next() << 8)); }
  std::size_t Left() const { return size_ - at_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string Hex(std::uint16_t se, std::uint64_t s) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", se, static_cast<unsigned long long>(s));
  return text;
}

std::string Hex(PortableExtended x) {
  return Hex(x.SignExponent(), x.Significand());
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "extended differential: %s\n", what.c_str());
  std::abort();
}

long double Hardware(PortableExtended x) {
  long double v = 0;
  const std::uint64_t s = x.Significand();
  const std::uint16_t e = x.SignExponent();
  std::memcpy(&v, &s, sizeof s);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof s, &e, sizeof e);
  return v;
}

PortableExtended FromHardware(long double v) {
  std::uint64_t s = 0;
  std::uint16_t e = 0;
  std::memcpy(&s, &v, sizeof s);
  std::memcpy(&e, reinterpret_cast<const char*>(&v) + sizeof s, sizeof e);
  return PortableExtended::FromBits(s, e);
}

bool Same(PortableExtended a, PortableExtended b) {
  return a.Significand() == b.Significand() && a.SignExponent() == b.SignExponent();
}

// A valid finite or infinite encoding from any bytes: the integer bit as the exponent demands, no
// NaN (the core never makes one: it tests operands first).
PortableExtended Operand(std::uint64_t significand, std::uint16_t signExponent) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  const int biased = signExponent & 0x7FFF;
  if (biased == 0x7FFF) {
    significand = top;
  } else if (biased == 0) {
    significand &= ~top;
  } else {
    significand |= top;
  }
  return PortableExtended::FromBits(significand, signExponent);
}

void CheckOp(const char* op, PortableExtended a, PortableExtended b, PortableExtended got,
             long double expected) {
  const PortableExtended want = FromHardware(expected);
  if (!Same(got, want) &&
      !(got.IsNaN() && std::isnan(expected) && got.SignExponent() == want.SignExponent() &&
        got.Significand() == want.Significand())) {
    Fail(Hex(a) + " " + op + " " + Hex(b) + " = " + Hex(got) + ", the x87 gives " + Hex(want));
  }
}

void Arithmetic(Bytes& in) {
  const std::uint8_t mask = in.Next();
  std::uint64_t sa = in.Next64();
  const std::uint16_t ea = in.Next16();
  std::uint64_t sb = in.Next64();
  const std::uint16_t eb = in.Next16();
  if (mask < 128) {
    const std::uint64_t keep = ~std::uint64_t{0} << (mask % 64);
    sa &= keep;
    sb &= keep;
  }
  const PortableExtended a = Operand(sa, ea);
  const PortableExtended b = Operand(sb, eb);
  const long double ha = Hardware(a);
  const long double hb = Hardware(b);
  CheckOp("*", a, b, a * b, ha * hb);
  CheckOp("/", a, b, a / b, ha / hb);
  CheckOp("sqrt", a, a, Sqrt(a), std::sqrt(ha));
  const auto hd = static_cast<double>(ha);
  if (std::bit_cast<std::uint64_t>(a.ToDouble()) != std::bit_cast<std::uint64_t>(hd)) {
    Fail("to double " + Hex(a));
  }
  if ((a < b) != (ha < hb) || (a == b) != (ha == hb) || (a <= b) != (ha <= hb) ||
      (a > b) != (ha > hb) || (a >= b) != (ha >= hb) || (a < 0.0) != (ha < 0)) {
    Fail("comparison of " + Hex(a) + " and " + Hex(b));
  }
  const double d = std::bit_cast<double>(sa);
  if (!std::isnan(d)) {
    CheckOp("widen", PortableExtended(d), PortableExtended(d), PortableExtended(d),
            static_cast<long double>(d));
  }
}

// Exact decimal numbers as digit strings: digits * 10^exponent.
struct Decimal {
  std::string digits;
  long exponent = 0;
};

Decimal Exact(long double value, int precision) {
  std::string text(static_cast<std::size_t>(precision) + 16, '\0');
  const int n = std::snprintf(text.data(), text.size(), "%.*Le", precision, std::fabs(value));
  text.resize(static_cast<std::size_t>(n));
  const std::size_t e = text.find('e');
  Decimal d;
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exponent = std::stol(text.substr(e + 1)) - static_cast<long>(d.digits.size() - 1);
  // Without trailing zeros, so that a large value reads as an integer times a power of ten.
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

// a + b * 5 / 10: the midpoint between a and a + b.
Decimal PlusHalf(Decimal a, Decimal b) {
  // b * 5, one place down.
  int carry = 0;
  for (std::size_t k = b.digits.size(); k-- > 0;) {
    const int v = (b.digits[k] - '0') * 5 + carry;
    b.digits[k] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  if (carry != 0) {
    b.digits.insert(b.digits.begin(), static_cast<char>('0' + carry));
  }
  --b.exponent;
  // Align both to the smaller exponent, then add.
  const long exponent = std::min(a.exponent, b.exponent);
  a.digits.append(static_cast<std::size_t>(a.exponent - exponent), '0');
  b.digits.append(static_cast<std::size_t>(b.exponent - exponent), '0');
  if (a.digits.size() < b.digits.size()) {
    std::swap(a, b);
  }
  b.digits.insert(0, a.digits.size() - b.digits.size(), '0');
  carry = 0;
  for (std::size_t k = a.digits.size(); k-- > 0;) {
    const int v = (a.digits[k] - '0') + (b.digits[k] - '0') + carry;
    a.digits[k] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  if (carry != 0) {
    a.digits.insert(a.digits.begin(), '1');
  }
  a.exponent = exponent;
  while (a.digits.size() > 1 && a.digits.back() == '0') {
    a.digits.pop_back();
    ++a.exponent;
  }
  return a;
}

std::string Text(const Decimal& d) {
  return d.digits + "e" + std::to_string(d.exponent);
}

// A hair above or below: an integer plus or minus one (so that the reading's integer path sees
// the bits below its guard bit), else the last digit followed by a 1, or lowered and followed by
// a 9.
std::string Nudged(Decimal d, bool above) {
  if (d.exponent >= 0) {
    d.digits.append(static_cast<std::size_t>(d.exponent), '0');
    d.exponent = 0;
    std::size_t k = d.digits.size() - 1;
    if (above) {
      while (k > 0 && d.digits[k] == '9') {
        d.digits[k--] = '0';
      }
      if (d.digits[k] == '9') {
        d.digits[k] = '0';
        d.digits.insert(d.digits.begin(), '1');
      } else {
        ++d.digits[k];
      }
    } else {
      while (d.digits[k] == '0') {
        d.digits[k--] = '9';
      }
      --d.digits[k];
    }
    return Text(d);
  }
  if (above) {
    d.digits += '1';
  } else {
    std::size_t k = d.digits.size() - 1;
    while (d.digits[k] == '0') {
      d.digits[k--] = '9';
    }
    --d.digits[k];
    d.digits += '9';
  }
  --d.exponent;
  return Text(d);
}

void CompareExtendedReading(const std::string& text) {
  const rtl::DecimalText split = rtl::SplitDecimalText(text.data(), text.data() + text.size());
  const rtl::RoundedBinary rounded =
      rtl::DecimalToBinary(split.digits, split.exponent10, rtl::kExtendedFormat);
  const PortableExtended got = PortableExtended::FromRounded(false, rounded);
  errno = 0;
  const long double expected = std::strtold(text.c_str(), nullptr);
  const bool overflow = errno == ERANGE && std::isinf(expected);
  if (!Same(got, FromHardware(expected)) || rounded.overflow != overflow) {
    Fail("reading " + text.substr(0, 200) + (text.size() > 200 ? "..." : "") + " gives " +
         Hex(got) + ", strtold " + Hex(FromHardware(expected)));
  }
}

void ExtendedReading(Bytes& in) {
  const std::uint8_t shape = in.Next() % 6;
  const std::uint64_t s = in.Next64();
  const std::uint16_t e = in.Next16() & 0x7FFF;
  const std::uint16_t exponentBytes = in.Next16();
  std::string digits;
  while (in.Left() > 0) {
    digits += static_cast<char>('0' + in.Next() % 10);
  }
  if (digits.empty()) {
    digits = "1";
  }
  PortableExtended x = Operand(s, e);
  if ((x.SignExponent() & 0x7FFF) == 0x7FFF) {
    x = PortableExtended::FromBits(~std::uint64_t{0}, 0x7FFE);  // the largest finite value
  }
  const long double hx = Hardware(x);
  // Enough places for the exact expansion of any extended value.
  constexpr int kPlaces = 16500;
  switch (shape) {
    case 0:
      // Exponents across the whole range and beyond it.
      CompareExtendedReading(digits + "e" +
                             std::to_string(static_cast<int>(exponentBytes % 10400) - 5200));
      break;
    case 1:
      if (hx != 0) {
        CompareExtendedReading(Text(Exact(hx, kPlaces)));
      }
      break;
    case 2:
    case 3:
    case 4: {
      const long double next = std::nextafter(hx, HUGE_VALL);
      const long double ulp = std::isinf(next) ? 0x1p16320L : next - hx;
      const Decimal midpoint = PlusHalf(Exact(hx, kPlaces), Exact(ulp, kPlaces));
      CompareExtendedReading(shape == 2 ? Text(midpoint) : Nudged(midpoint, shape == 3));
      break;
    }
    default: {
      // An integer of as many digits as the largest extended value.
      std::string integer;
      while (integer.size() < 4933) {
        integer += digits;
      }
      integer.resize(4933);
      integer[0] = static_cast<char>('1' + (exponentBytes % 2));
      CompareExtendedReading(integer + "e0");
      break;
    }
  }
}

void DoubleReadingAndDigits(Bytes& in) {
  const std::uint64_t bits = in.Next64() & 0x7FFFFFFFFFFFFFFF;
  const std::uint8_t shape = in.Next() % 4;
  const double value = std::bit_cast<double>(bits);
  if (!std::isfinite(value)) {
    return;
  }
#if defined(__cpp_lib_to_chars)
  if (shape == 3) {
    if (value == 0) {
      return;
    }
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17);
    const rtl::ScientificDigits d = rtl::PortableScientificDigits(value);
    char mine[32];
    const int n = std::snprintf(mine, sizeof mine, "%c.%.17se%c%02d", d.digits[0], d.digits + 1,
                                d.exponent10 < 0 ? '-' : '+', std::abs(d.exponent10));
    if (std::string(mine, static_cast<std::size_t>(n)) != std::string(text, written.ptr)) {
      Fail(std::string("digits of ") + text + ": " + mine);
    }
    return;
  }
  const double next = std::nextafter(value, HUGE_VAL);
  const long double ulp = std::isinf(next)
                              ? 0x1p971L
                              : static_cast<long double>(next) - static_cast<long double>(value);
  const Decimal midpoint = PlusHalf(Exact(value, 1200), Exact(ulp, 1200));
  const std::string text = shape == 0 ? Text(midpoint) : Nudged(midpoint, shape == 1);
  double got = 0;
  double want = 0;
  const bool gotOk = rtl::PortableReadDouble(text.data(), text.data() + text.size(), got);
  const bool wantOk =
      std::from_chars(text.data(), text.data() + text.size(), want).ec == std::errc();
  if (gotOk != wantOk ||
      (gotOk && std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want))) {
    Fail("double reading of " + text);
  }
#else
  (void)shape;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  switch (in.Next() % 3) {
    case 0:
      Arithmetic(in);
      break;
    case 1:
      ExtendedReading(in);
      break;
    default:
      DoubleReadingAndDigits(in);
      break;
  }
  return 0;
}

#else

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) {
  return 0;
}

#endif
