#include "winsys/UserFormatSettings.h"

#include <windows.h>

#include <array>
#include <string>

namespace winsys {

rtl::TFormatSettings UserFormatSettings() {
  // LOCALE_SDECIMAL holds at most three characters and the NUL.
  std::array<wchar_t, 8> buffer{};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(),
                                     static_cast<int>(buffer.size()));
  if (length <= 1)
    return {};
  const std::u16string text(buffer.begin(), buffer.begin() + (length - 1));
  return FormatSettingsFor(text);
}

rtl::TFormatSettings FormatSettingsFor(std::u16string_view separator) {
  rtl::TFormatSettings settings;
  if (separator.size() == 1 && (separator[0] < 0xD800 || separator[0] > 0xDFFF))
    settings.DecimalSeparator = separator[0];
  return settings;
}

}  // namespace winsys
