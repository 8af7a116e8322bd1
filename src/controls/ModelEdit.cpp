#include "controls/ModelEdit.h"

#include <algorithm>

#include "controls/PastedText.h"
#include "core/Utf.h"

namespace controls {
namespace {

constexpr char16_t kBackspace = 0x0008;

}  // namespace

void ModelEdit::SetEnabled(bool value) {
  window_.ApplyEnabled(*this, enabled_, value);
}

void ModelEdit::SetFocus() {
  window_.Focus(*this, enabled_);
}

void ModelEdit::SetText(std::u16string_view value) {
  if (value == text_) {
    return;
  }
  // Keeps the buffer for the next calculation's texts. value is not a view of text_: they differ.
  text_.clear();
  text_.append(value);
  selStart_ = static_cast<int>(text_.size());
  selLength_ = 0;
  if (OnChange) {
    OnChange();
  }
}

void ModelEdit::SetSelection(int start, int length) {
  const int size = static_cast<int>(text_.size());
  start = std::clamp(start, 0, size);
  selStart_ = start;
  selLength_ = std::clamp(length, 0, size - start);
}

bool ModelEdit::TakeUserFocus() {
  if (!enabled_) {
    return false;
  }
  window_.SetActiveControl(this);
  return true;
}

bool ModelEdit::TypeChar(char16_t key) {
  if (!TakeUserFocus()) {
    return false;
  }
  window_.DispatchUserAction([this, key] {
    char16_t filtered = key;
    if (OnKeyPress) {
      OnKeyPress(filtered);
    }
    if (filtered != u'\0') {
      ApplyKey(filtered);
    }
  });
  return true;
}

bool ModelEdit::TypeText(std::u16string_view keys) {
  for (const char16_t key : keys) {
    if (!TypeChar(key)) {
      return false;
    }
  }
  return true;
}

bool ModelEdit::Paste(std::u16string_view text) {
  if (!TakeUserFocus()) {
    return false;
  }
  window_.DispatchUserAction([this, text] { ReplaceSelection(PastedText(text)); });
  return true;
}

void ModelEdit::ApplyKey(char16_t key) {
  if (key == kBackspace) {
    if (selLength_ > 0) {
      ReplaceSelection({});
      return;
    }
    if (selStart_ == 0) {
      return;
    }
    int from = selStart_ - 1;
    // A character outside the 16-bit range goes as a whole.
    if (from > 0 && rtl::IsLowSurrogate(text_[from]) && rtl::IsHighSurrogate(text_[from - 1])) {
      --from;
    }
    std::u16string text = text_;
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(selStart_ - from));
    ApplyUserEdit(std::move(text), from);
    return;
  }
  if (key < 0x20 || key == 0x7F) {
    return;  // an edit field inserts no control characters
  }
  const char16_t unit[1] = {key};
  ReplaceSelection(std::u16string_view(unit, 1));
}

void ModelEdit::ReplaceSelection(std::u16string_view insert) {
  std::u16string text = text_;
  text.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), insert);
  ApplyUserEdit(std::move(text), selStart_ + static_cast<int>(insert.size()));
}

void ModelEdit::ApplyUserEdit(std::u16string text, int caret) {
  selStart_ = caret;
  selLength_ = 0;
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  if (OnChange) {
    OnChange();
  }
}

}  // namespace controls
