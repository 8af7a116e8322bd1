#include "core/FloatToStr.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GeneralFormat.h"
#include "core/Exceptions.h"
#include "core/StrToFloat.h"
#include "core/Utf.h"

namespace {

using rtl::TFormatSettings;

TFormatSettings WithSeparator(char16_t separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = separator;
  return settings;
}

struct Case {
  const char* label;
  double value;
  const char* text;  // under the point
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.label;
}

class FloatToStrTable : public testing::TestWithParam<Case> {};

TEST_P(FloatToStrTable, WritesGeneralFormat) {
  const Case& c = GetParam();
  EXPECT_EQ(rtl::ToUtf8(rtl::FloatToStr(c.value, WithSeparator(u'.'))), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FloatToStrTable,
    testing::Values(
        Case{"integer", 36, "36"}, Case{"half", 2.5, "2.5"}, Case{"negative", -2.5, "-2.5"},
        Case{"zero", 0.0, "0"}, Case{"negative zero", -0.0, "0"},
        Case{"one third", 1.0 / 3, "0.333333333333333"},
        Case{"two thirds", 2.0 / 3, "0.666666666666667"},
        Case{"25/3", 25.0 / 3, "8.33333333333333"}, Case{"5/3", 5.0 / 3, "1.66666666666667"},
        Case{"root of two", std::sqrt(2.0), "1.4142135623731"},
        Case{"1e-4 fixed", 0.0001, "0.0001"}, Case{"0.00012345", 0.00012345, "0.00012345"},
        Case{"1e-5 scientific", 0.00001, "1E-5"}, Case{"0.000012345", 0.000012345, "1.2345E-5"},
        Case{"1.5e-7", 1.5e-7, "1.5E-7"}, Case{"1e14", 1e14, "100000000000000"},
        Case{"1e15 - 1", 1e15 - 1, "999999999999999"},
        Case{"1e15 - 0.1 carries", 1e15 - 0.1, "1E15"}, Case{"1e15", 1e15, "1E15"},
        Case{"1e16", 1e16, "1E16"},
        Case{"1.234...e17", 1.23456789012345678e17, "1.23456789012346E17"},
        Case{"1e100", 1e100, "1E100"}));

INSTANTIATE_TEST_SUITE_P(
    Edges, FloatToStrTable,
    testing::Values(Case{"one", 1, "1"}, Case{"one tenth", 0.1, "0.1"},
                    Case{"negative small fixed", -0.00012345, "-0.00012345"},
                    Case{"negative scientific", -1.5e-7, "-1.5E-7"},
                    Case{"negative large", -1e300, "-1E300"},
                    Case{"largest double", DBL_MAX, "1.79769313486232E308"},
                    Case{"smallest normal", DBL_MIN, "2.2250738585072E-308"},
                    Case{"smallest subnormal", 4.9406564584124654e-324, "4.94065645841247E-324"},
                    Case{"16 nines rounds up to a power of ten", 9999999999999999.0, "1E16"},
                    Case{"0.9999999999999999 carries to 1", 0.9999999999999999, "1"},
                    Case{"0.001 stays fixed", 0.001, "0.001"},
                    Case{"0.0009999999999999999 carries into fixed form", 0.0009999999999999999,
                         "0.001"},
                    Case{"0.00009999999999999999 carries out of scientific into fixed form",
                         0.00009999999999999999, "0.0001"},
                    Case{"2^60", 1152921504606846976.0, "1.15292150460685E18"},
                    Case{"fifteen digits with fraction", 123456789012.345, "123456789012.345"},
                    Case{"16th digit below five drops", 1.00000000000000044, "1"},
                    Case{"0.1 + 0.2", 0.1 + 0.2, "0.3"}));

TEST(FloatToStr, UsesTheSeparatorButAlwaysTheAsciiMinus) {
  EXPECT_EQ(rtl::FloatToStr(-2.5, WithSeparator(u',')), u"-2,5");
  EXPECT_EQ(rtl::FloatToStr(-1.5e-7, WithSeparator(u',')), u"-1,5E-7");
  EXPECT_EQ(rtl::FloatToStr(0.00012345, WithSeparator(u'\u066B')), u"0\u066B00012345");
  EXPECT_EQ(rtl::FloatToStr(1e15, WithSeparator(u'\u066B')), u"1E15");
  const TFormatSettings saved = rtl::FormatSettings;
  rtl::FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(rtl::FloatToStr(0.5), u"0,5");
  rtl::FormatSettings = saved;
}

// The same format built independently from the C library's exact expansion, as the fuzz targets
// build it: printf rounds the exact binary value to 18 significant digits, half to even.
std::string Reference(double value) {
  int exponent = 0;
  return rtl::ToUtf8(fuzz::GeneralFormat(value, u'.', exponent));
}

void ExpectAsReference(double value) {
  const std::string got = rtl::ToUtf8(rtl::FloatToStr(value, WithSeparator(u'.')));
  const std::string want = Reference(value);
  if (got != want) {
    char bits[40];
    std::snprintf(bits, sizeof bits, "%a", value);
    ADD_FAILURE() << bits << ": got " << got << " want " << want;
  }
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FloatToStrDifferential, RandomDoublesOfEveryMagnitude) {
  std::mt19937_64 random(1215);
  for (int n = 0; n < 300000 && !HasFailure(); ++n) {
    const double value = FromBits(random());
    if (std::isfinite(value)) {
      ExpectAsReference(value);
    }
  }
}

TEST(FloatToStrDifferential, RandomDoublesOfTypicalSize) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> mantissa(1, 10);
  for (int n = 0; n < 100000 && !HasFailure(); ++n) {
    const int exponent = static_cast<int>(random() % 41) - 20;
    ExpectAsReference(mantissa(random) * std::pow(10.0, exponent));
  }
}

TEST(FloatToStrDifferential, WholeNumbersOnBothSidesOfFifteenDigits) {
  std::mt19937_64 random(99);
  for (int n = 0; n < 100000 && !HasFailure(); ++n) {
    const std::uint64_t limit = 1ull << (random() % 56);  // up to 2^55, beyond fifteen digits
    const auto whole = static_cast<double>(random() % limit + 1);
    ExpectAsReference(whole);
    ExpectAsReference(-whole);
  }
  for (const double edge : {1e15 - 1, 1e15, 1e15 + 1, 999999999999999.5, 1e15 - 0.5, 1e16 - 2}) {
    ExpectAsReference(edge);
  }
}

// Doubles m / 2^k whose exact expansion has 19 significant digits ending in 5: a tie at the 18th
// digit that must round to even.
TEST(FloatToStrDifferential, ExactTiesAtTheEighteenthDigit) {
  std::mt19937_64 random(18);
  int ties = 0;
  for (int k = 3; k <= 26; ++k) {
    long double five = 1;
    for (int i = 0; i < k; ++i) {
      five *= 5;
    }
    const long double low = std::ceil(1e18L / five);
    const long double high = std::fmin(1e19L / five, 0x1p53L);
    for (int n = 0; n < 2000 && low < high; ++n) {
      auto m = static_cast<std::uint64_t>(
          low + std::floor((high - low) * (random() % 1000000) / 1000000.0L));
      m |= 1;
      if (static_cast<long double>(m) >= high) {
        continue;
      }
      const double value = std::ldexp(static_cast<double>(m), -k);
      char exact[80];
      std::snprintf(exact, sizeof exact, "%.30e", value);
      // 19 significant digits, the last a 5: digit 19 is at index 19 (after "d.").
      ASSERT_EQ(exact[19], '5') << exact;
      ASSERT_EQ(std::string(exact + 20, 11), std::string(11, '0')) << exact;
      ++ties;
      ExpectAsReference(value);
      ExpectAsReference(-value);
      if (HasFailure()) {
        return;
      }
    }
  }
  EXPECT_GT(ties, 10000);
}

// Values whose 16th digit is 5 or more after fifteen nines: the carry runs through every digit.
TEST(FloatToStrDifferential, CarriesThroughTheFifteenthDigit) {
  std::mt19937_64 random(15);
  int carries = 0;
  for (int n = 0; n < 50000 && !HasFailure(); ++n) {
    const int exponent = static_cast<int>(random() % 640) - 320;
    std::string text = "0.";
    const int nines = random() % 4 == 0 ? 14 : 15;
    text += std::string(static_cast<std::size_t>(nines), '9');
    text += static_cast<char>('0' + random() % 10);
    text += std::to_string(random() % 1000);
    text += "e" + std::to_string(exponent);
    const double value = std::strtod(text.c_str(), nullptr);
    if (value == 0 || !std::isfinite(value)) {
      continue;
    }
    const std::string written = rtl::ToUtf8(rtl::FloatToStr(value, WithSeparator(u'.')));
    if (written.size() <= 6 || written.find('E') == 1 || written == "1") {
      ++carries;
    }
    ExpectAsReference(value);
  }
  EXPECT_GT(carries, 10000);
}

// The exact value lies just below the midpoint of the 15th digit, but its 18-digit form reads
// "...500": the 16th digit of that form decides, so the value rounds up.
TEST(FloatToStrDifferential, RoundsOnTheEighteenDigitFormNotTheExactValue) {
  std::mt19937_64 random(16);
  int found = 0;
  for (int n = 0; n < 100000 && !HasFailure(); ++n) {
    const std::string prefix = std::to_string(100000000000000ull + random() % 900000000000000ull);
    const std::string text =
        "0." + prefix + "4999" + "e" + std::to_string(static_cast<int>(random() % 200) - 100);
    const double value = std::strtod(text.c_str(), nullptr);
    char eighteen[40];
    char exact[60];
    std::snprintf(eighteen, sizeof eighteen, "%.17e", value);
    std::snprintf(exact, sizeof exact, "%.30e", value);
    // Digits 16 to 18 sit at indices 16 to 18 (after "d.").
    if (std::string(eighteen + 16, 3) != "500" || exact[16] != '4') {
      continue;
    }
    ++found;
    ExpectAsReference(value);
    // Up from the 15 digits of the prefix, which a single rounding of the exact value would keep.
    const std::string written = rtl::ToUtf8(rtl::FloatToStr(value, WithSeparator(u'.')));
    std::string writtenDigits;
    for (const char c : written.substr(0, written.find('E'))) {
      if (c >= '0' && c <= '9') {
        writtenDigits += c;
      }
    }
    writtenDigits.erase(0, writtenDigits.find_first_not_of('0'));
    EXPECT_NE(writtenDigits, prefix.substr(0, prefix.find_last_not_of('0') + 1)) << text;
  }
  EXPECT_GT(found, 100);
}

// The largest relative error of a value written with 15 digits and read back. For a value
// v = m * 10^e with 1 <= m < 10:
//  - writing takes 18 digits of the exact value (off by at most 5 * 10^(e-18)), then rounds
//    those on the 16th digit (off by at most 5 * 10^(e-15) more): |text - v| <= 5.005e-15 * 10^e,
//    which relative to v is largest where m = 1, so at most 5.005e-15;
//  - reading rounds the text to the 64-bit extended significand (allowing a whole unit, 2^-63)
//    and then to double (half a unit, 2^-53), each relative to the text's own magnitude.
// Below DBL_MIN the last rounding is to a fixed step instead: one subnormal unit, absolute.
constexpr double kWrittenError = 5.005e-15;
constexpr double kRoundTripError = kWrittenError + (0x1p-53 + 0x1p-63) * (1 + kWrittenError);

TEST(FloatToStr, RoundTripsWithinFifteenDigits) {
  std::mt19937_64 random(3);
  for (int n = 0; n < 100000 && !HasFailure(); ++n) {
    const double value = FromBits(random());
    if (!std::isfinite(value)) {
      continue;
    }
    const std::u16string text = rtl::FloatToStr(value, WithSeparator(u','));
    double back = 0;
    try {
      back = rtl::StrToDouble(text, WithSeparator(u','));
    } catch (const rtl::Exception&) {
      // Only the largest doubles may round up beyond the double range at 15 digits.
      EXPECT_GT(std::fabs(value), 1.7976931348623e308) << rtl::ToUtf8(text);
      continue;
    }
    if (value == 0) {
      EXPECT_EQ(back, 0);
    } else if (std::fabs(value) >= DBL_MIN) {
      EXPECT_LE(std::fabs(back - value) / std::fabs(value), kRoundTripError) << rtl::ToUtf8(text);
    } else {
      EXPECT_LE(std::fabs(back - value),
                kRoundTripError * std::fabs(value) + std::numeric_limits<double>::denorm_min())
          << rtl::ToUtf8(text);
    }
  }
}

// A known worst case: 1.000091552734375 sits on a tie at the 16th digit, is written rounded up
// by 5e-15, and the text reads back to the double above it: 5.107e-15 in all, close to the bound.
TEST(FloatToStr, WorstKnownRoundTripStaysWithinTheDerivedBound) {
  const double value = 0x1.0006p+0;
  const std::u16string text = rtl::FloatToStr(value, WithSeparator(u','));
  EXPECT_EQ(text, u"1,00009155273438");
  const double error = std::fabs(rtl::StrToDouble(text, WithSeparator(u',')) - value) / value;
  EXPECT_GT(error, 5.1e-15);
  EXPECT_LE(error, kRoundTripError);
}

// Any decimal of at most 15 significant digits survives the trip through a double.
TEST(FloatToStr, FifteenDigitDecimalsComeBackWithTheirDigits) {
  std::mt19937_64 random(5);
  for (int n = 0; n < 100000 && !HasFailure(); ++n) {
    std::string digits = std::to_string(100000000000000ull + random() % 900000000000000ull);
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::string text =
        "0." + digits + "e" + std::to_string(static_cast<int>(random() % 600) - 300);
    const double value = std::strtod(text.c_str(), nullptr);
    const std::string written = rtl::ToUtf8(rtl::FloatToStr(value, WithSeparator(u'.')));
    std::string writtenDigits;
    for (const char c : written.substr(0, written.find('E'))) {
      if (c >= '0' && c <= '9' && !(writtenDigits.empty() && c == '0')) {
        writtenDigits += c;
      }
    }
    writtenDigits.erase(writtenDigits.find_last_not_of('0') + 1);
    EXPECT_EQ(writtenDigits, digits) << text << " written " << written;
    EXPECT_EQ(rtl::StrToDouble(rtl::FloatToStr(value, WithSeparator(u'.')), WithSeparator(u'.')),
              value)
        << text;
  }
}

}  // namespace
