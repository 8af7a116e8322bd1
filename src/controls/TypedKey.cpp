/*
 * Works out which range of the field a key replaces and with what text; insertions and deletions
 * alike go through one helper, which puts the caret right after whatever was inserted.
 */
#include "controls/TypedKey.h"

#include "core/Utf.h"

namespace controls {

namespace {

constexpr char16_t kBackspace = 0x0008;

FieldEdit Replaced(std::u16string_view text, int start, int length, std::u16string_view insert) {
  std::u16string result(text);
  result.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), insert);
  return {std::move(result), start + static_cast<int>(insert.size())};
}

}  // namespace

std::optional<FieldEdit> ApplyTypedKey(std::u16string_view text, int selStart, int selLength,
                                       char16_t key) {
  if (key == kBackspace) {
    if (selLength > 0) {
      return Replaced(text, selStart, selLength, {});
    }
    if (selStart == 0) {
      return std::nullopt;
    }
    int from = selStart - 1;
    // A character outside the 16-bit range goes as a whole.
    if (from > 0 && rtl::IsLowSurrogate(text[static_cast<std::size_t>(from)]) &&
        rtl::IsHighSurrogate(text[static_cast<std::size_t>(from - 1)])) {
      --from;
    }
    // With "a" and a surrogate pair, caret 3: from goes from 2 to 1, two units go and the caret
    // lands on 1.
    return Replaced(text, from, selStart - from, {});
  }
  // Backspace is itself below 0x20, so it has to be handled before this test.
  if (key < 0x20 || key == 0x7F) {
    return std::nullopt;  // an edit field inserts no control characters
  }
  const char16_t unit[1] = {key};
  return Replaced(text, selStart, selLength, std::u16string_view(unit, 1));
}

}  // namespace controls
