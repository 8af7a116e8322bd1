// Reading number text. The first byte chooses the decimal separator; every further byte is one
// UTF-16 code unit, bytes from 0x80 standing for look-alikes that must be refused (other digits,
// other blanks, the minus sign).
//
// Checked against a second, plain reading of the grammar and against the C library's strtod:
// a text is accepted only when the grammar allows it, a short one that the grammar allows is
// accepted, the value is the double nearest to the text, and the 15-digit text of that double
// reads back to a double with the same text.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Exceptions.h"
#include "core/Extended.h"
#include "core/FloatToStr.h"
#include "core/FormatSettings.h"
#include "core/StrToFloat.h"
#include "core/Utf.h"

namespace {

[[noreturn]] void Fail(const char* what, std::u16string_view text, const std::string& detail = {}) {
  const std::string utf8 = rtl::ToUtf8(text);
  std::fprintf(stderr, "StrToFloat: %s\ntext: '%s'\n%s\n", what, utf8.c_str(), detail.c_str());
  std::abort();
}

char16_t CodeUnit(std::uint8_t byte) {
  if (byte < 0x80) {
    return byte;
  }
  if (byte < 0x8A) {
    return static_cast<char16_t>(0x0660 + (byte - 0x80));  // Arabic-Indic digits
  }
  if (byte < 0x94) {
    return static_cast<char16_t>(0xFF10 + (byte - 0x8A));  // full-width digits
  }
  switch (byte) {
    case 0x94:
      return u'\u00A0';  // no-break space
    case 0x95:
      return u'\u2212';  // minus sign
    case 0x96:
      return u'\u066B';  // Arabic decimal separator
    case 0x97:
      return u'\uFF0E';  // full-width full stop
    default:
      return byte;
  }
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The grammar read once more, as plainly as possible, into text strtod understands.
struct Reading {
  bool valid = false;
  std::string ascii;       // sign, digits, '.', digits, 'e', exponent
  std::size_t digits = 0;  // before and after the separator
  int exponent = 0;        // its magnitude
};

Reading Read(std::u16string_view t, char16_t separator) {
  Reading r;
  std::size_t i = 0;
  const std::size_t n = t.size();
  while (i < n && t[i] == u' ') {
    ++i;
  }
  if (i < n && (t[i] == u'+' || t[i] == u'-')) {
    r.ascii += static_cast<char>(t[i++]);
  }
  for (; i < n && IsDigit(t[i]); ++i, ++r.digits) {
    r.ascii += static_cast<char>(t[i]);
  }
  r.ascii += '.';
  if (i < n && t[i] == separator) {
    for (++i; i < n && IsDigit(t[i]); ++i, ++r.digits) {
      r.ascii += static_cast<char>(t[i]);
    }
  }
  if (r.digits == 0) {
    return r;
  }
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    r.ascii += 'e';
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
      r.ascii += static_cast<char>(t[i++]);
    }
    if (i == n || !IsDigit(t[i])) {
      return r;
    }
    // Digits are taken while the value is below 500; the one that reaches it is the last.
    while (i < n && IsDigit(t[i]) && r.exponent < 500) {
      r.exponent = r.exponent * 10 + (t[i] - u'0');
      r.ascii += static_cast<char>(t[i++]);
    }
  }
  while (i < n && t[i] == u' ') {
    ++i;
  }
  r.valid = i == n;
  return r;
}

std::string Hex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  rtl::TFormatSettings settings;
  settings.DecimalSeparator = (data[0] & 1u) != 0 ? u',' : u'.';
  std::u16string text;
  for (std::size_t i = 1; i < size; ++i) {
    text += CodeUnit(data[i]);
  }

  const Reading reading = Read(text, settings.DecimalSeparator);
  rtl::Extended value = 0;
  try {
    value = rtl::StrToFloat(text, settings);
  } catch (const rtl::EConvertError& e) {
    if (e.Message() != u"'" + text + u"' is not a valid floating point value") {
      Fail("wrong message", text, e.what());
    }
    // Short texts the grammar allows lie well inside the extended range.
    if (reading.valid && reading.digits <= 1000 && reading.exponent <= 400) {
      Fail("refused a text the grammar allows", text);
    }
    return 0;
  }
  if (!reading.valid) {
    Fail("accepted a text the grammar refuses", text);
  }

  // The nearest double, or overflow exactly where strtod overflows.
  errno = 0;
  const double nearest = std::strtod(reading.ascii.c_str(), nullptr);
  const bool overflows = errno == ERANGE && (nearest == HUGE_VAL || nearest == -HUGE_VAL);
  double rounded = 0;
  try {
    rounded = rtl::RoundToDouble(value);
  } catch (const rtl::EOverflow&) {
    if (!overflows) {
      Fail("overflow where strtod has a double", text, Hex(nearest));
    }
    return 0;
  }
  if (overflows) {
    Fail("a double where strtod overflows", text, Hex(rounded));
  }
  if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(nearest)) {
    Fail("not the nearest double", text, Hex(rounded) + " instead of " + Hex(nearest));
  }

  // The 15-digit text reads back to a double with the same text.
  const std::u16string written = rtl::FloatToStr(rounded, settings);
  rtl::Extended reread = 0;
  try {
    reread = rtl::StrToFloat(written, settings);
  } catch (const rtl::EConvertError&) {
    Fail("the written text is refused", text, rtl::ToUtf8(written));
  }
  try {
    const std::u16string again = rtl::FloatToStr(rtl::RoundToDouble(reread), settings);
    if (again != written) {
      Fail("the written text is no fixed point", text,
           rtl::ToUtf8(written) + " then " + rtl::ToUtf8(again));
    }
  } catch (const rtl::EOverflow&) {
    // Fifteen digits round the largest doubles up beyond the double range, and only those.
    if (std::fabs(rounded) < 1.797693134862315e308) {
      Fail("the written text overflows", text, rtl::ToUtf8(written));
    }
  }
  return 0;
}
