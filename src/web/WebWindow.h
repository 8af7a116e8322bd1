#pragma once
// The page's window: which control holds the keyboard focus, and where user actions meet the
// handlers. The rules are the model window's; the page's focus follows them.

#include <functional>

#include "controls/Control.h"
#include "controls/EventBoundary.h"

namespace web {

class WebWindow {
 public:
  controls::Control* ActiveControl() const { return active_; }
  // The user put the focus there (a click, Tab): the page has already moved it.
  void TakeUserFocus(controls::Control* control) { active_ = control; }

  // Writing the present flag does nothing; disabling the focused control leaves the focus on the
  // window itself, before the page disables the element.
  void ApplyEnabled(controls::Control& control, int id, bool& enabled, bool value);
  // Raises rtl::EInvalidOperation on a disabled control, leaving the focus where it was.
  void Focus(controls::Control& control, int id, bool enabled);

  void SetEventBoundary(controls::EventBoundary* boundary) { boundary_ = boundary; }
  void DispatchUserAction(const std::function<void()>& action) const;

 private:
  controls::Control* active_ = nullptr;
  controls::EventBoundary* boundary_ = nullptr;
};

}  // namespace web
