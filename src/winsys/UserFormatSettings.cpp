#include "winsys/UserFormatSettings.h"

#include <windows.h>

#include <array>

namespace winsys {

std::u16string UserDecimalSeparator() {
  // LOCALE_SDECIMAL holds at most three characters and the NUL; room for more all the same, so
  // that a longer registry value is seen whole and refused rather than cut to a usable one.
  std::array<wchar_t, 16> buffer{};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(),
                                     static_cast<int>(buffer.size()));
  if (length <= 1) {
    return {};
  }
  return {buffer.begin(), buffer.begin() + (length - 1)};
}

}  // namespace winsys
