#pragma once
// An entry field on an HTML text input. What the user types arrives before the browser applies
// it (Backspace as U+0008 and a Ctrl+letter as its control character among it) and passes
// OnKeyPress one code unit at a time; pastes and drops arrive whole and keep their first line;
// every other edit (Delete, cutting, the browser's own undo) the browser applies itself and
// reports afterwards. The event rules are every window's (controls::EditEvents).

#include <string>
#include <string_view>

#include "controls/Edit.h"
#include "controls/EditEvents.h"
#include "controls/FormDefinition.h"
#include "web/PageBridge.h"
#include "web/WebWindow.h"

namespace web {

class WebEdit final : public controls::Edit {
 public:
  WebEdit(WebWindow& window, controls::ControlId id)
      : window_(window),
        id_(PageId(id)),
        enabled_(controls::kForm1.Control(id).enabled),
        events_(*this, window.Boundary()) {}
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
  void SetSelection(int selStart, int selEnd);
  // Shows the text with the caret and reports a change if the text differs.
  void ApplyUserEdit(std::u16string text, int caret);

  WebWindow& window_;
  int id_;
  std::u16string text_;
  bool enabled_;
  int selStart_ = 0;
  int selEnd_ = 0;
  controls::EditEvents events_;
};

}  // namespace web
