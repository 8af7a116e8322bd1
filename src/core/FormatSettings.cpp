#include "core/FormatSettings.h"

#include <clocale>
#include <cuchar>
#include <cwchar>
#include <locale>

namespace rtl {

TFormatSettings FormatSettings{};

TFormatSettings TFormatSettings::FromUserLocale() {
  TFormatSettings settings;
  try {
    // The user's numeric locale, read without touching the process-wide C locale.
    const std::locale user("");
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(user).decimal_point();
    if (point > 0 && point < 0xD800)
      settings.DecimalSeparator = static_cast<char16_t>(point);
    else if (point >= 0xE000 && point <= 0xFFFF)
      settings.DecimalSeparator = static_cast<char16_t>(point);
  } catch (const std::exception&) {
    // An unknown locale name in the environment: keep the point.
  }
  return settings;
}

}  // namespace rtl
