#pragma once
// An entry field without a window: its text, caret and selection, and the user's typing, pasting
// and deleting simulated the way a single-line edit control applies them.

#include <string>
#include <string_view>

#include "controls/Edit.h"
#include "controls/ModelWindow.h"

namespace controls {

class ModelEdit final : public Edit {
 public:
  explicit ModelEdit(ModelWindow& window) : window_(window) {}
  ModelEdit(const ModelEdit&) = delete;
  ModelEdit& operator=(const ModelEdit&) = delete;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override { return window_.ActiveControl() == this; }

  const std::u16string& Text() const override { return text_; }
  // A program write leaves the caret at the end of the new text, nothing selected.
  void SetText(std::u16string_view value) override;

  // Caret and selection in code units; the caret sits at the end of the selection.
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  // Clamped to the text.
  void SetSelection(int start, int length);
  void SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

  // The user's input. Each needs an enabled field, which takes the focus as a click into it
  // would; a disabled field takes nothing and the call returns false.
  // A typed character passes OnKeyPress first; backspace (U+0008) deletes the selection or the
  // character before the caret, other control characters insert nothing, any other character
  // replaces the selection.
  bool TypeChar(char16_t key);
  bool TypeText(std::u16string_view keys);
  // Replaces the selection by what stands before the text's first line break, unfiltered.
  bool Paste(std::u16string_view text);

 private:
  bool TakeUserFocus();
  void ApplyKey(char16_t key);
  void ReplaceSelection(std::u16string_view insert);
  // Replaces the text (running OnChange when it differs) and places the caret.
  void ApplyUserEdit(std::u16string text, int caret);

  ModelWindow& window_;
  std::u16string text_;
  bool enabled_ = true;
  int selStart_ = 0;
  int selLength_ = 0;
};

}  // namespace controls
