#pragma once
// An entry field on an HTML text input. Typed characters arrive before the browser applies them
// (beforeinput) and pass OnKeyPress one code unit at a time; pastes and drops arrive whole and
// keep their first line; every other edit (deleting, cutting, undo) the browser applies itself
// and reports afterwards.

#include <string>
#include <string_view>

#include "controls/Edit.h"
#include "web/WebWindow.h"

namespace web {

class WebEdit final : public controls::Edit {
 public:
  WebEdit(WebWindow& window, int id) : window_(window), id_(id) {}
  WebEdit(const WebEdit&) = delete;
  WebEdit& operator=(const WebEdit&) = delete;

  int Id() const { return id_; }

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override { window_.ApplyEnabled(*this, id_, enabled_, value); }
  void SetFocus() override { window_.Focus(*this, id_, enabled_); }
  bool Focused() const override { return window_.ActiveControl() == this; }

  const std::u16string& Text() const override { return text_; }
  // A program write: the caret goes to the end of the new text.
  void SetText(std::u16string_view value) override;

  // The user's input over the selection [selStart, selEnd) in code units. A disabled field takes
  // nothing.
  void UserType(std::u16string_view keys, int selStart, int selEnd);
  void UserPaste(std::u16string_view text, int selStart, int selEnd);
  // The browser has already changed the field's text to `text`.
  void UserEdited(std::u16string_view text);

 private:
  // Replaces [selStart_, selEnd_) by insert, shows it with the caret after it, and runs OnChange
  // if the text differs.
  void ReplaceSelection(std::u16string_view insert);
  void SetSelection(int selStart, int selEnd);

  WebWindow& window_;
  int id_;
  std::u16string text_;
  bool enabled_ = true;
  int selStart_ = 0;
  int selEnd_ = 0;
};

}  // namespace web
