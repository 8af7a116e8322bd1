#pragma once
// The process-wide number format settings the conversions read.

namespace rtl {

struct TFormatSettings {
  char16_t DecimalSeparator = u'.';

  // Built from the user's locale (LC_NUMERIC of the environment); the point when the locale
  // gives no single UTF-16 code unit.
  static TFormatSettings FromUserLocale();
};

// The settings in force. Rebuilt by the front end when the desktop announces a locale change.
extern TFormatSettings FormatSettings;

}  // namespace rtl
