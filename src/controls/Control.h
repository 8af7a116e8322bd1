#pragma once
// What the window's logic sees of any control that can take the focus.

namespace controls {

class Control {
 public:
  virtual ~Control() = default;

  virtual bool Enabled() const = 0;
  // Writing the present value does nothing. Disabling the focused control first moves the focus
  // to the window itself (no active control), never to another control. Enabling moves no focus.
  virtual void SetEnabled(bool value) = 0;

  // Makes this the window's active control. Raises rtl::EInvalidOperation "Cannot focus a
  // disabled or invisible window" on a disabled control, leaving the focus where it was.
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
};

}  // namespace controls
