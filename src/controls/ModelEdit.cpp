/*
 * Simulates an entry field on a string, a caret and a selection. User input first takes the focus,
 * then runs through the window's DispatchUserAction, and typing and pasting both end in
 * ApplyUserEdit. Program writes go through SetText and skip the key filter. Caret and selection
 * are updated before OnChange, so a handler sees the finished state.
 */
#include "controls/ModelEdit.h"

#include <algorithm>

#include "controls/PastedText.h"
#include "controls/TypedKey.h"

namespace controls {
void ModelEdit::SetEnabled(bool value) {
  window_.ApplyEnabled(*this, enabled_, value);
}

void ModelEdit::SetFocus() {
  window_.Focus(*this, enabled_);
}

void ModelEdit::SetText(std::u16string_view value) {
  // Writing the present text leaves caret and selection alone and runs no OnChange.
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
  // start is clamped first, so size - start cannot be negative: with 5 units, a start of 3 and
  // length of 9 select 2.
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
    // The handler works on a copy of the key, which it can replace, or set to u'\0' to swallow the
    // key.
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
    // Enabled is checked again for each key, as a handler may disable the field midway; the keys
    // before that stay applied.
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
  // The lambda holds only a view, so the caller's text must live until the action has run.
  window_.DispatchUserAction([this, text] { ReplaceSelection(PastedText(text)); });
  return true;
}

void ModelEdit::ApplyKey(char16_t key) {
  if (std::optional<FieldEdit> edit = ApplyTypedKey(text_, selStart_, selLength_, key)) {
    ApplyUserEdit(std::move(edit->text), edit->caret);
  }
}

void ModelEdit::ReplaceSelection(std::u16string_view insert) {
  // Edits a copy, because ApplyUserEdit needs the old text for its comparison.
  std::u16string text = text_;
  text.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), insert);
  ApplyUserEdit(std::move(text), selStart_ + static_cast<int>(insert.size()));
}

void ModelEdit::ApplyUserEdit(std::u16string text, int caret) {
  selStart_ = caret;
  selLength_ = 0;
  // Pasting the same text over a selection still moves the caret, but is no change to report.
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  if (OnChange) {
    OnChange();
  }
}

}  // namespace controls
