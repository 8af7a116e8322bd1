#include "web/WebEdit.h"

#include <algorithm>

#include "controls/PastedText.h"
#include "web/PageBridge.h"

namespace web {

void WebEdit::SetText(std::u16string_view value) {
  if (value == text_) {
    return;
  }
  text_.assign(value);
  selStart_ = selEnd_ = static_cast<int>(text_.size());
  page::SetValue(id_, text_, selEnd_);
  if (OnChange) {
    OnChange();
  }
}

void WebEdit::SetSelection(int selStart, int selEnd) {
  const int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(std::min(selStart, selEnd), 0, size);
  selEnd_ = std::clamp(std::max(selStart, selEnd), selStart_, size);
}

void WebEdit::UserType(std::u16string_view keys, int selStart, int selEnd) {
  if (!enabled_) {
    return;
  }
  window_.TakeUserFocus(this);
  SetSelection(selStart, selEnd);
  for (const char16_t unit : keys) {
    if (!enabled_) {
      return;  // a handler disabled the field: the rest of the text goes nowhere
    }
    window_.DispatchUserAction([this, unit] {
      char16_t key = unit;
      if (OnKeyPress) {
        OnKeyPress(key);
      }
      // A text input inserts no control characters.
      if (key >= 0x20 && key != 0x7F) {
        const char16_t inserted[1] = {key};
        ReplaceSelection(std::u16string_view(inserted, 1));
      }
    });
  }
}

void WebEdit::UserPaste(std::u16string_view text, int selStart, int selEnd) {
  if (!enabled_) {
    return;
  }
  window_.TakeUserFocus(this);
  SetSelection(selStart, selEnd);
  window_.DispatchUserAction([this, text] { ReplaceSelection(controls::PastedText(text)); });
}

void WebEdit::UserEdited(std::u16string_view text) {
  if (text == text_) {
    return;
  }
  window_.DispatchUserAction([this, text] {
    text_.assign(text);
    if (OnChange) {
      OnChange();
    }
  });
}

void WebEdit::ReplaceSelection(std::u16string_view insert) {
  std::u16string text = text_;
  text.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_),
               insert);
  selStart_ = selEnd_ = selStart_ + static_cast<int>(insert.size());
  page::SetValue(id_, text, selEnd_);
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  if (OnChange) {
    OnChange();
  }
}

}  // namespace web
