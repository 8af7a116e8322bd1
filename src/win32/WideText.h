#pragma once
// The logic's UTF-16 text and the Windows API's wide strings: both are UTF-16 on Windows, so the
// conversion copies the code units unchanged.

#include <string>
#include <string_view>

namespace win32ui {

std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);

}  // namespace win32ui
