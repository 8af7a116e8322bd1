#pragma once
// What a paste puts into a one-line field: the text up to its first line break.

#include <string_view>

namespace win32ui {

std::u16string_view PastedText(std::u16string_view text);

}  // namespace win32ui
