#pragma once
// What a typed character that its key-press handler let through does to a single-line field, as
// an edit control applies it: backspace (U+0008) deletes the selection or the character before
// the caret, a pair of surrogates as one; other control characters insert nothing; any other
// character replaces the selection. Every window's field applies keys through this.

#include <optional>
#include <string>
#include <string_view>

namespace controls {

struct FieldEdit {
  std::u16string text;
  // In code units, nothing selected.
  int caret;
};

// The field's text and caret after the key, or nothing when the key leaves the field as it is.
// The selection [selStart, selStart + selLength) lies within text.
std::optional<FieldEdit> ApplyTypedKey(std::u16string_view text, int selStart, int selLength,
                                       char16_t key);

}  // namespace controls
