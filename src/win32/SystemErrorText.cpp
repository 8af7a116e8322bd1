/*
 * Fetches a system message into a fixed buffer and trims its tail by shortening the length.
 */
#include "win32/SystemErrorText.h"

#include "win32/WideText.h"

namespace win32ui {

std::u16string SystemErrorText(DWORD code) {
  wchar_t buffer[1024] = {};
  // Inserts are ignored because a message with %1 in it would need arguments, and none are passed.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  while (length > 0 && (buffer[length - 1] <= L' ' || buffer[length - 1] == L'.')) {
    --length;
  }
  return FromWide(std::wstring_view(buffer, length));
}

}  // namespace win32ui
