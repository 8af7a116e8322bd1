#pragma once
// What the shared control tests need from a backend: a fresh set of the window's controls as the
// form definition creates them, and a user who types, pastes and clicks.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/FormControls.h"

namespace conformance {

class ControlsDriver {
 public:
  virtual ~ControlsDriver() = default;

  // The same set on every call of one driver.
  virtual controls::FormControls& Controls() = 0;

  // The user puts the focus into the enabled field (as a click would) and types one character at
  // the caret, which passes the field's OnKeyPress first. U+0008 is backspace.
  virtual void TypeChar(controls::Edit& edit, char16_t key) = 0;
  // The user pastes the text over the selection of the enabled field, as from the clipboard.
  virtual void Paste(controls::Edit& edit, std::u16string_view text) = 0;
  // The user selects the field's whole text.
  virtual void SelectAll(controls::Edit& edit) = 0;
  // The user puts the caret at a position (in code units), selecting nothing.
  virtual void SetCaret(controls::Edit& edit, int position) = 0;
  // The user clicks the button (an enabled one takes the click and the focus).
  virtual void Click(controls::Button& button) = 0;
};

using ControlsDriverFactory = std::function<std::unique_ptr<ControlsDriver>()>;

// A named factory for the parameterised suites; the name becomes part of the test names.
struct Backend {
  std::string name;
  ControlsDriverFactory create;
};

}  // namespace conformance
