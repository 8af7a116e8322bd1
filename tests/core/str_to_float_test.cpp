/*
 * Checks the reading of decimal text into an extended number and a double. Tables pin the grammar,
 * the range limits and the error messages; further tests cover very long texts and the global
 * settings used by default. The differential tests build texts at random or around the midpoints
 * of neighbouring doubles and compare each result with the C library's strtod. Apart from the test
 * of the defaults, the separator is passed in explicitly, so the outcome does not hang on the
 * global FormatSettings.
 */
#include "core/StrToFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/Exceptions.h"
#include "core/Utf.h"

namespace {

using rtl::Extended;
using rtl::TFormatSettings;

TFormatSettings WithSeparator(char16_t separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = separator;
  return settings;
}

// Widens byte by byte, which is right for ASCII only; the generated number texts hold nothing
// else.
std::u16string U16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Tells -0.0 from 0.0, which == does not; several rows expect a negative zero.
bool SameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

enum class Outcome {
  Value,     // StrToDouble gives `value` exactly (sign of zero included)
  Invalid,   // EConvertError
  Overflow,  // valid text, EOverflow when rounded to double
};

struct Case {
  const char* label;
  std::u16string text;
  char16_t separator;
  Outcome outcome;
  // Read only for Outcome::Value; the other rows leave it at 0.
  double value = 0;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.label;
}

class StrToFloatTable : public testing::TestWithParam<Case> {};

// Each outcome takes its own path. A value is checked through both functions, an invalid text
// through StrToFloat, and an overflow through both, because there the two must behave differently.
TEST_P(StrToFloatTable, ReadsOrRejects) {
  const Case& c = GetParam();
  const TFormatSettings settings = WithSeparator(c.separator);
  switch (c.outcome) {
    case Outcome::Value: {
      const double got = rtl::StrToDouble(c.text, settings);
      EXPECT_TRUE(SameDouble(got, c.value)) << "got " << got << " want " << c.value;
      // The extended result is already that double: rounding it changes nothing.
      EXPECT_EQ(rtl::StrToFloat(c.text, settings), static_cast<Extended>(c.value));
      break;
    }
    case Outcome::Invalid:
      // A try block instead of EXPECT_THROW, since the message is checked as well. ADD_FAILURE
      // records a failure without throwing, and an exception of another type leaves the test and
      // fails it.
      try {
        rtl::StrToFloat(c.text, settings);
        ADD_FAILURE() << "accepted";
      } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'" + c.text + u"' is not a valid floating point value");
      }
      break;
    case Outcome::Overflow: {
      Extended read = 0;
      ASSERT_NO_THROW(read = rtl::StrToFloat(c.text, settings));
      // The text is valid and its value fits the extended format, but lies outside the range of a
      // double on either side. Only the step to double may throw.
      EXPECT_TRUE(read > DBL_MAX || read < -DBL_MAX);
      try {
        rtl::StrToDouble(c.text, settings);
        ADD_FAILURE() << "no overflow";
      } catch (const rtl::EOverflow& e) {
        EXPECT_EQ(e.Message(), u"Floating point overflow");
      }
      break;
    }
  }
}

// A 1 before these zeros is 10^4932, which the extended format still holds, as its largest value
// is about 1.19 * 10^4932. A 2 before them is too large.
const std::u16string k4932Zeros(4932, u'0');

// Several rows pin a limit that the value alone does not explain: the digits without the
// separator, read as one integer, must fit the extended range. "0.1" followed by 4933 zeros has
// the value 0.1, but its digits make 10^4933, so it is invalid. Exponents have their own limit:
// after 500 no further digit is accepted, so 1e-5000 is invalid while 1e-4999 gives 0. The
// overflow rows lie on both sides of the halfway point above DBL_MAX, between
// 1.797693134862315807e308 and 1.797693134862315808e308.
INSTANTIATE_TEST_SUITE_P(
    Point, StrToFloatTable,
    testing::Values(
        Case{"leading separator", u".5", u'.', Outcome::Value, 0.5},
        Case{"trailing separator", u"5.", u'.', Outcome::Value, 5},
        Case{"blanks around", u" 12 ", u'.', Outcome::Value, 12},
        Case{"many blanks", u"   -.5e-1   ", u'.', Outcome::Value, -0.05},
        Case{"plus sign", u"+3", u'.', Outcome::Value, 3},
        Case{"exponent", u"1.5e3", u'.', Outcome::Value, 1500},
        Case{"capital exponent with sign", u"1.5E+3", u'.', Outcome::Value, 1500},
        Case{"negative exponent", u"25e-1", u'.', Outcome::Value, 2.5},
        Case{"zero exponent", u"7E-0", u'.', Outcome::Value, 7},
        Case{"separator then exponent", u"1.e1", u'.', Outcome::Value, 10},
        Case{"negative zero", u"-0", u'.', Outcome::Value, -0.0},
        Case{"negative zero with fraction", u"-0.000", u'.', Outcome::Value, -0.0},
        Case{"positive zero", u"0", u'.', Outcome::Value, 0.0},
        Case{"leading zeros", u"000012.50", u'.', Outcome::Value, 12.5},
        Case{"one tenth", u"0.1", u'.', Outcome::Value, 0.1},
        Case{"largest double", u"1.7976931348623157e308", u'.', Outcome::Value, DBL_MAX},
        Case{"just below the double overflow tie", u"1.797693134862315807e308", u'.',
             Outcome::Value, DBL_MAX},
        Case{"just above the double overflow tie", u"1.797693134862315808e308", u'.',
             Outcome::Overflow},
        Case{"smallest subnormal", u"4.9406564584124654e-324", u'.', Outcome::Value,
             4.9406564584124654e-324},
        Case{"below half the smallest subnormal", u"2.4703282292062327e-324", u'.', Outcome::Value,
             0.0},
        Case{"just above half the smallest subnormal", u"2.4703282292062328e-324", u'.',
             Outcome::Value, 4.9406564584124654e-324},
        Case{"tiny becomes zero", u"1e-400", u'.', Outcome::Value, 0.0},
        Case{"tiny negative becomes negative zero", u"-1e-400", u'.', Outcome::Value, -0.0},
        Case{"far below the extended range", u"1e-4999", u'.', Outcome::Value, 0.0},
        Case{"exponent 500 with leading zero", u"1e0500", u'.', Outcome::Overflow},
        Case{"beyond double", u"1e400", u'.', Outcome::Overflow},
        Case{"negative beyond double", u"-1e400", u'.', Outcome::Overflow},
        Case{"top of extended range", u"1e4932", u'.', Outcome::Overflow},
        Case{"just below the extended overflow tie", u"1.189731495357231765053e4932", u'.',
             Outcome::Overflow},
        Case{"just above the extended overflow tie", u"1.189731495357231765054e4932", u'.',
             Outcome::Invalid},
        Case{"beyond extended range", u"1e4999", u'.', Outcome::Invalid},
        Case{"digit after exponent reached 500", u"1e5000", u'.', Outcome::Invalid},
        Case{"digit after negative exponent reached 500", u"1e-5000", u'.', Outcome::Invalid},
        Case{"integer of all digits at the limit", u"1" + k4932Zeros + u"e-4932", u'.',
             Outcome::Value, 1},
        Case{"integer of all digits beyond the limit", u"1" + k4932Zeros + u"0e-4933", u'.',
             Outcome::Invalid},
        Case{"integer of as many digits beyond the limit", u"2" + k4932Zeros + u"e-4932", u'.',
             Outcome::Invalid},
        Case{"integer beyond the limit however small the scaled value",
             u"." + std::u16string(500, u'0') + u"2" + k4932Zeros, u'.', Outcome::Invalid},
        Case{"integer at the limit with a tiny scaled value",
             u"-." + std::u16string(500, u'0') + u"1" + k4932Zeros, u'.', Outcome::Value, -0.0},
        Case{"trailing fraction zeros count", u"0.1" + k4932Zeros + u"0", u'.', Outcome::Invalid},
        Case{"leading zeros do not count", k4932Zeros + k4932Zeros + u"1", u'.', Outcome::Value, 1},
        Case{"empty", u"", u'.', Outcome::Invalid},
        Case{"lone separator", u".", u'.', Outcome::Invalid},
        Case{"lone plus", u"+", u'.', Outcome::Invalid},
        Case{"lone minus", u"-", u'.', Outcome::Invalid},
        Case{"single blank", u" ", u'.', Outcome::Invalid},
        Case{"exponent without mantissa", u"e5", u'.', Outcome::Invalid},
        Case{"separator and exponent only", u".e1", u'.', Outcome::Invalid},
        Case{"exponent without digits", u"1e", u'.', Outcome::Invalid},
        Case{"exponent sign without digits", u"1e+", u'.', Outcome::Invalid},
        Case{"two separators", u"1.2.3", u'.', Outcome::Invalid},
        Case{"blank inside", u"1 000", u'.', Outcome::Invalid},
        Case{"thousands separator", u"1,000", u'.', Outcome::Invalid},
        Case{"hexadecimal", u"0x10", u'.', Outcome::Invalid},
        Case{"infinity word", u"INF", u'.', Outcome::Invalid},
        Case{"nan word", u"nan", u'.', Outcome::Invalid},
        Case{"two signs", u"+-1", u'.', Outcome::Invalid},
        Case{"blank after sign", u"- 1", u'.', Outcome::Invalid},
        Case{"trailing sign", u"1-", u'.', Outcome::Invalid},
        Case{"fractional exponent", u"1e1.5", u'.', Outcome::Invalid},
        Case{"blank before exponent", u"1 e5", u'.', Outcome::Invalid},
        Case{"blank inside exponent", u"1e 5", u'.', Outcome::Invalid},
        Case{"tab before", u"\t1", u'.', Outcome::Invalid},
        Case{"tab after", u"1\t", u'.', Outcome::Invalid},
        Case{"no-break space after", u"1\u00A0", u'.', Outcome::Invalid},
        Case{"full-width digit", u"\uFF11", u'.', Outcome::Invalid},
        Case{"Arabic-Indic digit", u"\u0663", u'.', Outcome::Invalid},
        Case{"embedded NUL",
             std::u16string(u"1\0"
                            u"2",
                            3),
             u'.', Outcome::Invalid}));

// Only the configured separator counts: the point has no special standing and is rejected once
// another character is set. The separator is not allowed in an exponent either.
INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, StrToFloatTable,
    testing::Values(
        Case{"comma", u"1,5", u',', Outcome::Value, 1.5},
        Case{"comma with exponent", u"-2,5e-3", u',', Outcome::Value, -0.0025},
        Case{"point rejected under comma", u"1.5", u',', Outcome::Invalid},
        Case{"comma in exponent", u"1e1,5", u',', Outcome::Invalid},
        Case{"lone comma", u",", u',', Outcome::Invalid},
        Case{"Arabic decimal separator", u"3\u066B25", u'\u066B', Outcome::Value, 3.25},
        Case{"leading Arabic separator", u"\u066B5", u'\u066B', Outcome::Value, 0.5},
        Case{"point rejected under Arabic separator", u"3.25", u'\u066B', Outcome::Invalid},
        Case{"comma rejected under Arabic separator", u"3,25", u'\u066B', Outcome::Invalid}));

TEST(StrToFloat, MessageQuotesTheWholeTextAndNamesTheClass) {
  const std::u16string text = u"  12,5 \u00B5V ";
  try {
    rtl::StrToFloat(text, WithSeparator(u'.'));
    FAIL() << "accepted";
  } catch (const rtl::Exception& e) {
    // The exception is caught by reference as its base class, so this shows that the name comes
    // from the class thrown.
    EXPECT_STREQ(e.ClassName(), "EConvertError");
    EXPECT_EQ(e.Message(), u"'  12,5 \u00B5V ' is not a valid floating point value");
    // what() gives the message in UTF-8, where U+00B5 becomes the bytes C2 B5.
    EXPECT_STREQ(e.what(), "'  12,5 \xC2\xB5V ' is not a valid floating point value");
  }
}

TEST(StrToFloat, ReadsTheSettingsInForceByDefault) {
  // FormatSettings is global, so it must be put back for the tests that follow. The EXPECT checks
  // go on after a mismatch and let the last line restore it; an ASSERT would return before that.
  const TFormatSettings saved = rtl::FormatSettings;
  rtl::FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(rtl::StrToDouble(u"0,25"), 0.25);
  EXPECT_THROW(rtl::StrToDouble(u"0.25"), rtl::EConvertError);
  rtl::FormatSettings = saved;
}

TEST(StrToFloat, VeryLongTextsStayExact) {
  const TFormatSettings point = WithSeparator(u'.');
  // 100,000 leading zeros, then a value.
  EXPECT_EQ(rtl::StrToDouble(std::u16string(100000, u'0') + u"2.5", point), 2.5);
  // 100,000 zeros after the separator: far below the double range.
  EXPECT_TRUE(
      SameDouble(rtl::StrToDouble(u"-0." + std::u16string(100000, u'0') + u"7", point), -0.0));
  // 100,000 significant digits: the integer of all digits is beyond the extended range.
  EXPECT_THROW(rtl::StrToFloat(u"0." + std::u16string(100000, u'3'), point), rtl::EConvertError);
  // The most significant digits a valid text can hold, scaled back to a small value.
  std::u16string digits(4933, u'1');
  // As an integer, 4933 ones are about 1.11 * 10^4932 and stay below the extended limit of about
  // 1.19 * 10^4932; one more digit would pass it. The comparison allows a few units in the last
  // place, as both sides are rounded.
  EXPECT_DOUBLE_EQ(rtl::StrToDouble(u"0." + digits, point), 1.0 / 9);
}

// The exact decimal expansion of a long double (which holds a double's midpoint exactly).
std::string ExactDecimal(long double value) {
  // Room for the leading digit, the point, 1100 decimals and the exponent. The midpoint of two
  // doubles needs fewer than 800 significant digits, so the text is exact.
  char buffer[1400];
  std::snprintf(buffer, sizeof buffer, "%.1100Le", value);
  std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  // The caller lowers the last digit and appends others, which works only if that digit is not a
  // zero. The exponent is cut off first and put back afterwards, so its own zeros stay.
  while (mantissa.back() == '0') {
    mantissa.pop_back();
  }
  return mantissa + text.substr(e);
}

double Strtod(const std::string& text) {
  errno = 0;
  return std::strtod(text.c_str(), nullptr);
}

// Compares with the C library's correctly rounded strtod. Overflow there must be EOverflow here.
void ExpectSameAsStrtod(const std::string& text) {
  const double expected = Strtod(text);
  // strtod reports overflow by returning an infinity, while StrToDouble must throw.
  if (std::isinf(expected)) {
    EXPECT_THROW(rtl::StrToDouble(U16(text), WithSeparator(u'.')), rtl::EOverflow) << text;
    return;
  }
  double got = 0;
  // A failed ASSERT leaves only this function, not the test that called it, so the callers look at
  // HasFailure after their calls.
  ASSERT_NO_THROW(got = rtl::StrToDouble(U16(text), WithSeparator(u'.'))) << text;
  EXPECT_TRUE(SameDouble(got, expected)) << text << ": got " << got << " want " << expected;
}

TEST(StrToFloatDifferential, RandomDecimalTextsGiveTheNearestDouble) {
  std::mt19937_64 random(20261215);
  auto digit = [&] { return static_cast<char>('0' + random() % 10); };
  for (int n = 0; n < 100000; ++n) {
    std::string text;
    if (random() % 4 == 0) {
      text += '-';
    }
    const int intDigits = static_cast<int>(random() % 12);
    // Adds a fraction digit when there are no integer digits, because a text without any digit is
    // invalid. With 0 integer digits the count runs from 1 to 14, otherwise from 0 to 13.
    const int fracDigits = static_cast<int>(random() % 14) + (intDigits == 0);
    for (int k = 0; k < intDigits; ++k) {
      text += digit();
    }
    // Without fraction digits the point is still written half the time, which gives texts such as
    // "12.".
    if (fracDigits > 0 || random() % 2) {
      text += '.';
    }
    for (int k = 0; k < fracDigits; ++k) {
      text += digit();
    }
    if (random() % 3 != 0) {
      text += 'e';
      // Exponents run from -350 to 349, past both ends of the double range, so overflow and
      // rounding to zero are covered.
      text += std::to_string(static_cast<int>(random() % 700) - 350);
    }
    ExpectSameAsStrtod(text);
    // Stops at the first bad text instead of reporting up to 100,000 of them.
    if (HasFailure()) {
      return;
    }
  }
}

TEST(StrToFloatDifferential, TextsAtAndNextToHalfwayPointsRoundToEven) {
  std::mt19937_64 random(7);
  for (int n = 0; n < 3000; ++n) {
    std::uint64_t bits = random() & 0x7FEFFFFFFFFFFFFFull;  // finite, below the largest double
    double below;
    std::memcpy(&below, &bits, sizeof below);
    const double above = std::nextafter(below, INFINITY);
    // The cast makes the sum a long double. A midpoint needs 54 significant bits, one more than a
    // double has, so a sum in double would be rounded and the tie lost.
    const long double midpoint = (static_cast<long double>(below) + above) / 2;
    const std::string exact = ExactDecimal(midpoint);
    // An exact tie, where the double with the even significand must win.
    ExpectSameAsStrtod(exact);
    const std::size_t e = exact.find('e');
    // A hair above the midpoint, and the midpoint with its last digit lowered.
    ExpectSameAsStrtod(exact.substr(0, e) + "000000000000000000001" + exact.substr(e));
    std::string lower = exact.substr(0, e);
    // ExactDecimal removed the trailing zeros, so the last digit is 1 to 9 and stays a digit when
    // lowered. An ending of 5 becomes 4 and then 4999, just below the midpoint, and must round
    // down.
    --lower.back();
    ExpectSameAsStrtod(lower + "999" + exact.substr(e));
    if (HasFailure()) {
      return;
    }
  }
}

}  // namespace
