#include "form/NumericKeyFilter.h"

namespace form {

char16_t FilterNumericKey(char16_t key, std::u16string_view fieldText, char16_t separator) {
  if (key == 0x0008 || (key >= u'0' && key <= u'9')) {
    return key;
  }
  // The whole text counts, not the caret or the selection: a field never gets a second separator.
  if (key == separator && fieldText.find(separator) == std::u16string_view::npos) {
    return key;
  }
  return u'\0';
}

}  // namespace form
