/*
 * Writes a double as text with at most 15 significant digits. Zero, NaN and the infinities get
 * fixed words; for the rest ToDecimal turns the magnitude into digits without trailing zeros and a
 * decimal exponent x, and x alone picks exponent or plain layout. FloatToStr copies the finished
 * buffer into a string.
 */
#include "core/FloatToStr.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/ScientificDigits.h"

namespace rtl {
namespace {

constexpr int kPrecision = 15;
constexpr int kExactDigits = 18;

// The 15-digit decimal form of a finite nonzero magnitude: 0.d1d2...d(count) * 10^x.
struct Decimal {
  char digits[kExactDigits];
  int count;
  int x;
};

Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    // A whole number of at most 15 digits is its own decimal form: nothing to round.
    const auto whole = static_cast<std::uint64_t>(magnitude);
    const auto r = std::to_chars(d.digits, d.digits + kExactDigits, whole);
    // 1200 gives x = 4 and, once its zeros are stripped, count = 2. Zero must not get here: the
    // loop below needs a nonzero digit to stop at.
    d.count = d.x = static_cast<int>(r.ptr - d.digits);
    while (d.digits[d.count - 1] == '0') {
      --d.count;
    }
    return d;
  }

  // 18 significant digits of the exact binary value, rounded half to even.
  const ScientificDigits exact = ExactScientificDigits(magnitude);
  char* const digits = d.digits;
  std::memcpy(digits, exact.digits, kExactDigits);
  // The exponent of d.ddd becomes that of 0.dddd, one higher.
  int x = exact.exponent10 + 1;

  // Round the 18 digits to 15 on the 16th alone.
  int count = kPrecision;
  if (digits[kPrecision] >= '5') {
    int k = kPrecision - 1;
    while (k >= 0 && digits[k] == '9') {
      digits[k--] = '0';
    }
    if (k >= 0) {
      ++digits[k];
    } else {
      // All 15 digits were nines: 0.9999999999999999 carries into a single 1 with x going from 0
      // to 1, and prints as 1.
      digits[0] = '1';
      count = 1;
      ++x;
    }
  }
  while (count > 1 && digits[count - 1] == '0') {
    --count;
  }
  d.count = count;
  d.x = x;
  return d;
}

}  // namespace

FloatText FloatToText(double value, const TFormatSettings& settings) {
  FloatText text;
  // The longest text, 22 units, fits: sign, 15 digits, separator, E, minus and three exponent
  // digits.
  char16_t* const out = text.data;
  int n = 0;
  const auto literal = [&](std::u16string_view word) {
    for (const char16_t c : word) {
      out[n++] = c;
    }
    text.size = static_cast<std::size_t>(n);
    return text;
  };
  // Also true for negative zero, which therefore gets no sign.
  if (value == 0) {
    return literal(u"0");
  }
  if (std::isnan(value)) {
    return literal(u"NAN");
  }
  if (std::isinf(value)) {
    return literal(value < 0 ? u"-INF" : u"INF");
  }

  const Decimal decimal = ToDecimal(std::fabs(value));
  const char* const digits = decimal.digits;
  const int count = decimal.count;
  const int x = decimal.x;

  if (value < 0) {
    out[n++] = u'-';
  }
  const char16_t separator = settings.DecimalSeparator;
  // 0.0001 has x = -3 and stays plain, 0.00001 has x = -4 and becomes 1E-5; 1e15 has x = 16 and
  // becomes 1E15.
  if (x > kPrecision || x < -3) {
    out[n++] = static_cast<char16_t>(digits[0]);
    if (count > 1) {
      out[n++] = separator;
      for (int k = 1; k < count; ++k) {
        out[n++] = static_cast<char16_t>(digits[k]);
      }
    }
    out[n++] = u'E';
    int e = x - 1;
    if (e < 0) {
      out[n++] = u'-';
      e = -e;
    }
    char text[8];
    const auto r = std::to_chars(text, text + sizeof text, e);
    for (const char* c = text; c != r.ptr; ++c) {
      out[n++] = static_cast<char16_t>(*c);
    }
  } else if (x >= 1) {
    for (int k = 0; k < x; ++k) {
      // Past count come the zeros ToDecimal stripped, so 1200 gets its last two back.
      out[n++] = k < count ? static_cast<char16_t>(digits[k]) : u'0';
    }
    if (count > x) {
      out[n++] = separator;
      for (int k = x; k < count; ++k) {
        out[n++] = static_cast<char16_t>(digits[k]);
      }
    }
  } else {
    out[n++] = u'0';
    out[n++] = separator;
    for (int k = 0; k < -x; ++k) {
      out[n++] = u'0';
    }
    for (int k = 0; k < count; ++k) {
      out[n++] = static_cast<char16_t>(digits[k]);
    }
  }
  text.size = static_cast<std::size_t>(n);
  return text;
}

std::u16string FloatToStr(double value, const TFormatSettings& settings) {
  return std::u16string(FloatToText(value, settings).View());
}

}  // namespace rtl
