#pragma once
// The process-wide number format settings the conversions read.

#include <string>

namespace rtl {

struct TFormatSettings {
  char16_t DecimalSeparator = u'.';

  // Built from the user's locale (LC_NUMERIC of the environment); the point when the locale
  // gives no single UTF-16 code unit.
  static TFormatSettings FromUserLocale();

  // The decimal separator of the user's locale as it is, for the programs' separator rule
  // (core/SeparatorRule.h) to judge: one UTF-16 unit, a surrogate pair beyond the Basic
  // Multilingual Plane, or nothing when the locale's is NUL. The point when the locale is unknown.
  static std::u16string UserLocaleSeparator();
};

// The settings in force. Rebuilt by the front end when the desktop announces a locale change.
extern TFormatSettings FormatSettings;

}  // namespace rtl
