#pragma once
// The entry fields' filter for typed characters: digits, backspace and one decimal separator.

#include <string_view>

namespace form {

// The character to pass on for `key` typed into a field holding `fieldText`: `key` itself for
// backspace, a digit 0-9, or the separator while the text holds none; U+0000 (dropped) otherwise.
char16_t FilterNumericKey(char16_t key, std::u16string_view fieldText, char16_t separator);

}  // namespace form
