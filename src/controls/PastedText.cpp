/*
 * Cuts a text at its first CR or LF, or keeps it whole.
 */
#include "controls/PastedText.h"

namespace controls {

std::u16string_view PastedText(std::u16string_view text) {
  return text.substr(0, text.find_first_of(u"\r\n"));
}

}  // namespace controls
