/*
 * Keeps the program's copy of a field's text and selection, and writes results back to the page.
 * Typed keys and pastes are worked out here and end in ApplyUserEdit, while an edit the browser
 * has already made only updates the copy. Program writes go through ProgramWrite, user changes
 * through TextChanged.
 */
#include "web/WebEdit.h"

#include <algorithm>
#include <optional>

#include "controls/TypedKey.h"
#include "web/PageBridge.h"

namespace web {

void WebEdit::SetText(std::u16string_view value) {
  events_.ProgramWrite(value, [this, value] {
    text_.assign(value);
    selStart_ = selEnd_ = static_cast<int>(text_.size());
    page::SetValue(id_, text_, selEnd_);
  });
}

void WebEdit::SetSelection(int selStart, int selEnd) {
  const int size = static_cast<int>(text_.size());
  // Takes the ends in either order and clamps them to the text: with 4 units, (9, 2) becomes [2,
  // 4).
  selStart_ = std::clamp(std::min(selStart, selEnd), 0, size);
  selEnd_ = std::clamp(std::max(selStart, selEnd), selStart_, size);
}

void WebEdit::UserType(std::u16string_view keys, int selStart, int selEnd) {
  if (!enabled_) {
    return;
  }
  window_.TakeUserFocus(this);
  SetSelection(selStart, selEnd);
  // One unit at a time: each handler call sees the text its predecessors left.
  for (const char16_t unit : keys) {
    if (!enabled_) {
      return;  // a handler disabled the field: the rest of the text goes nowhere
    }
    for (const char16_t key : events_.Typed(std::u16string_view(&unit, 1))) {
      std::optional<controls::FieldEdit> edit =
          controls::ApplyTypedKey(text_, selStart_, selEnd_ - selStart_, key);
      if (edit) {
        ApplyUserEdit(std::move(edit->text), edit->caret);
      }
    }
  }
}

void WebEdit::UserPaste(std::u16string_view text, int selStart, int selEnd) {
  if (!enabled_) {
    return;
  }
  window_.TakeUserFocus(this);
  SetSelection(selStart, selEnd);
  const std::optional<std::u16string_view> kept =
      controls::PasteReplacement(text, selEnd_ > selStart_);
  if (!kept) {
    return;
  }
  std::u16string pasted = text_;
  pasted.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_),
                 *kept);
  // The caret lands after the inserted part: 3 units pasted over [2, 4) put it at 5.
  ApplyUserEdit(std::move(pasted), selStart_ + static_cast<int>(kept->size()));
}

void WebEdit::UserEdited(std::u16string_view text) {
  if (text == text_) {
    return;
  }
  text_.assign(text);
  events_.TextChanged();
}

void WebEdit::ApplyUserEdit(std::u16string text, int caret) {
  selStart_ = selEnd_ = caret;
  // Sent even when the text is unchanged, because the caret may have moved.
  page::SetValue(id_, text, caret);
  if (text == text_) {
    return;
  }
  // Stored before the event, so that a handler reading Text() sees the new text.
  text_ = std::move(text);
  events_.TextChanged();
}

}  // namespace web
