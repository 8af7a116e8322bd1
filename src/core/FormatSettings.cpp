#include "core/FormatSettings.h"

#include <exception>
#include <locale>

#include "core/Utf.h"

namespace rtl {

TFormatSettings FormatSettings{};

TFormatSettings TFormatSettings::FromUserLocale() {
  TFormatSettings settings;
  try {
    // The user's numeric locale, read without touching the process-wide C locale.
    const std::locale user("");
    // Widened first: wchar_t has 16 bits on some systems and 32 on others.
    const char32_t point =
        static_cast<char32_t>(std::use_facet<std::numpunct<wchar_t>>(user).decimal_point());
    // Only a separator that is one UTF-16 unit by itself: not a surrogate, nor beyond the BMP.
    if (point > 0 && point <= 0xFFFF && !IsSurrogate(point)) {
      settings.DecimalSeparator = static_cast<char16_t>(point);
    }
  } catch (const std::exception&) {
    // An unknown locale name in the environment: keep the point.
  }
  return settings;
}

std::u16string TFormatSettings::UserLocaleSeparator() {
  try {
    const std::locale user("");
    const auto point =
        static_cast<char32_t>(std::use_facet<std::numpunct<wchar_t>>(user).decimal_point());
    std::u16string text;
    if (point > 0 && point <= 0x10FFFF) {
      AppendUtf16(text, point);
    }
    return text;
  } catch (const std::exception&) {
    return u".";  // an unknown locale name in the environment: the C locale's point
  }
}

}  // namespace rtl
