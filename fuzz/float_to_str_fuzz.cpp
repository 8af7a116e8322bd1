// Writing number text, over every bit pattern of a double: the first eight bytes are the double,
// the ninth (when there is one) chooses the decimal separator.
//
// Checked against the general format written a second way, from the C library's exact 18-digit
// rounding, and by reading the text back: it must be accepted, lie within the rounding error of
// the double, and be a fixed point of reading and writing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "GeneralFormat.h"
#include "core/Exceptions.h"
#include "core/Extended.h"
#include "core/FloatToStr.h"
#include "core/FormatSettings.h"
#include "core/StrToFloat.h"
#include "core/Utf.h"

namespace {

// The value read back, exactly, in this target's long double (x87 or binary128 both hold it).
long double ToLongDouble(rtl::Extended value) {
#if KESTRIN_EXTENDED_IS_PORTABLE
  return value.ToLongDouble();
#else
  return value;
#endif
}

constexpr char16_t kSeparators[] = {u'.', u',', u'\u066B', u'\u00B7'};

[[noreturn]] void Fail(const char* what, double value, const std::u16string& text,
                       const std::u16string& other = {}) {
  std::fprintf(stderr, "FloatToStr: %s\nvalue: %a (%.17g)\ntext: %s\nother: %s\n", what, value,
               value, rtl::ToUtf8(text).c_str(), rtl::ToUtf8(other).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  rtl::TFormatSettings settings;
  settings.DecimalSeparator = kSeparators[size > 8 ? data[8] % std::size(kSeparators) : 0];

  const std::u16string text = rtl::FloatToStr(value, settings);
  int x = 0;
  const std::u16string expected = fuzz::GeneralFormat(value, settings.DecimalSeparator, x);
  if (text != expected) {
    Fail("not the general format", value, text, expected);
  }
  if (!std::isfinite(value)) {
    return 0;
  }

  rtl::Extended reread = 0;
  try {
    reread = rtl::StrToFloat(text, settings);
  } catch (const rtl::EConvertError&) {
    Fail("the text is refused", value, text);
  }
  // At most half a unit in the 15th digit, plus half a unit in the 18th from the first rounding,
  // plus half an ulp of the double the text reads back to.
  const long double readBack = ToLongDouble(reread);
  const long double error = std::fabs(readBack - static_cast<long double>(value));
  const long double bound =
      0.5005L * std::pow(10.0L, x - 15) + std::fabs(readBack) * 0x1p-53L + 0x1p-1075L;
  if (value != 0 && error > bound) {
    Fail("the text reads back too far from the value", value, text);
  }
  if ((readBack < 0) != (value < 0)) {
    Fail("the text reads back with another sign", value, text);
  }

  try {
    const std::u16string again = rtl::FloatToStr(rtl::RoundToDouble(reread), settings);
    if (again != text) {
      Fail("the text is no fixed point of reading and writing", value, text, again);
    }
  } catch (const rtl::EOverflow&) {
    // Fifteen digits round the largest doubles up beyond the double range, and only those.
    if (std::fabs(value) < 1.797693134862315e308) {
      Fail("the text overflows when read back", value, text);
    }
  }
  return 0;
}
