/*
 * Copies the text unit by unit, so lengths and surrogate pairs survive.
 */
#include "win32/WideText.h"

namespace win32ui {

std::wstring ToWide(std::u16string_view text) {
  return {text.begin(), text.end()};
}

std::u16string FromWide(std::wstring_view text) {
  return {text.begin(), text.end()};
}

}  // namespace win32ui
