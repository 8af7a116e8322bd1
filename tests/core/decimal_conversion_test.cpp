// The portable decimal <-> binary conversions against the C++ library's, which this toolchain has:
// on a target without them the portable ones are all there is.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <version>

#include "core/DecimalToBinary.h"
#include "core/Extended.h"
#include "core/PortableExtended.h"
#include "core/ScientificDigits.h"

namespace {

// "<digits>e<exponent>" of the exact decimal expansion of a long double ("%.NLe" is exact).
std::string ExactText(long double value, int precision) {
  std::string text(static_cast<std::size_t>(precision) + 16, '\0');
  const int n = std::snprintf(text.data(), text.size(), "%.*Le", precision, value);
  text.resize(static_cast<std::size_t>(n));
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  long exponent = std::stol(text.substr(e + 1)) - static_cast<long>(digits.size() - 1);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return digits + "e" + std::to_string(exponent);
}

struct Reading {
  bool ok;
  double value;
};

Reading Portable(const std::string& text) {
  Reading r{false, 0};
  r.ok = rtl::PortableReadDouble(text.data(), text.data() + text.size(), r.value);
  return r;
}

#if defined(__cpp_lib_to_chars)
Reading Library(const std::string& text) {
  Reading r{false, 0};
  r.ok = std::from_chars(text.data(), text.data() + text.size(), r.value).ec == std::errc();
  return r;
}

void ExpectSameReading(const std::string& text) {
  const Reading p = Portable(text);
  const Reading l = Library(text);
  ASSERT_EQ(p.ok, l.ok) << text;
  if (p.ok) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(p.value), std::bit_cast<std::uint64_t>(l.value))
        << text << ": " << p.value << " want " << l.value;
  }
}

TEST(PortableReadDouble, GivesWhatFromCharsGives) {
  const char* const edges[] = {
      "0e0",
      "1e0",
      "17976931348623157e292",
      "1797693134862315807e289",  // just below the overflow tie
      "1797693134862315808e289",  // just above it: out of range
      "49406564584124654e-340",   // smallest subnormal
      "24703282292062327e-340",   // below half of it: zero, out of range
      "24703282292062328e-340",   // just above half of it
      "22250738585072011e-324",   // largest subnormal and the smallest normal around here
      "1e-400",
      "1e400",
      "9007199254740993e0",  // a tie between two doubles, to even
      "9007199254740995e0",
  };
  for (const char* text : edges) {
    ExpectSameReading(text);
  }
  std::mt19937_64 random(1812);
  for (int n = 0; n < 5000; ++n) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < digits; ++k) {
      text += static_cast<char>('0' + random() % 10);
    }
    text += "e" + std::to_string(static_cast<int>(random() % 700) - 360);
    ExpectSameReading(text);
    // The exact midpoint between a double and the next, and a hair on either side.
    const double below = std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFF);
    const long double midpoint =
        (static_cast<long double>(below) + std::nextafter(below, HUGE_VAL)) / 2;
    const std::string exact = ExactText(midpoint, 1100);
    const std::size_t e = exact.find('e');
    ExpectSameReading(exact);
    const long exponent = std::stol(exact.substr(e + 1));
    ExpectSameReading(exact.substr(0, e) + "1e" + std::to_string(exponent - 1));
    std::string lower = exact.substr(0, e);
    --lower.back();
    ExpectSameReading(lower + "9e" + std::to_string(exponent - 1));
  }
}

TEST(PortableScientificDigits, GivesWhatToCharsGives) {
  std::mt19937_64 random(2026);
  auto check = [](double value) {
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17);
    const rtl::ScientificDigits d = rtl::PortableScientificDigits(value);
    char mine[32];
    const int n = std::snprintf(mine, sizeof mine, "%c.%.17se%c%02d", d.digits[0], d.digits + 1,
                                d.exponent10 < 0 ? '-' : '+', std::abs(d.exponent10));
    ASSERT_EQ(std::string(mine, static_cast<std::size_t>(n)), std::string(text, written.ptr))
        << value;
  };
  // Powers of two: 2^-26 = 1.490116119384765625e-08 ties at the 18th digit.
  for (int k = -1074; k <= 1023; ++k) {
    check(std::ldexp(1.0, k));
  }
  check(DBL_MAX);
  check(DBL_TRUE_MIN);
  check(DBL_MIN);
  check(0.1);
  check(1e23);
  for (int n = 0; n < 20000; ++n) {
    check(std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFF));
    check(std::ldexp(static_cast<double>(random() % 100000 + 1),
                     static_cast<int>(random() % 120) - 90));
  }
}
#endif

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// The extended reading against strtold, where long double is the x87 format.
void ExpectSameExtended(const std::string& text) {
  const rtl::DecimalText split = rtl::SplitDecimalText(text.data(), text.data() + text.size());
  const rtl::PortableExtended mine = rtl::PortableExtended::FromRounded(
      false, rtl::DecimalToBinary(split.digits, split.exponent10, rtl::kExtendedFormat));
  const long double expected = std::strtold(text.c_str(), nullptr);
  ASSERT_EQ(mine.ToLongDouble(), expected) << text;
}

TEST(DecimalToExtended, GivesWhatStrtoldGives) {
  std::mt19937_64 random(4933);
  ExpectSameExtended("1189731495357231765053e4911");  // just below the overflow tie
  ExpectSameExtended("1189731495357231765054e4911");  // just above: infinity
  ExpectSameExtended("1e-4951");                      // the smallest subnormal's neighbourhood
  ExpectSameExtended("18e-4952");
  ExpectSameExtended("1" + std::string(4932, '0') + "e0");
  for (int n = 0; n < 300; ++n) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 30);
    for (int k = 0; k < digits; ++k) {
      text += static_cast<char>('0' + random() % 10);
    }
    text += "e" + std::to_string(static_cast<int>(random() % 9900) - 4960);
    ExpectSameExtended(text);
    // The exact decimal of an extended value, and its neighbourhood below the last digit.
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    long double value = std::ldexp(static_cast<long double>(significand),
                                   static_cast<int>(random() % 32000) - 16000 - 63);
    const std::string exact = ExactText(value, 12000);
    ExpectSameExtended(exact);
    const std::size_t e = exact.find('e');
    const long exponent = std::stol(exact.substr(e + 1));
    ExpectSameExtended(exact.substr(0, e) + "5e" + std::to_string(exponent - 1));
  }
}
#endif

}  // namespace
