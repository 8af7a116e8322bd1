#pragma once
// The window that owns the model's controls: which control holds the keyboard focus, and where
// user actions meet the handlers.

#include <functional>

#include "controls/Control.h"
#include "controls/EventBoundary.h"

namespace controls {

class ModelWindow {
 public:
  Control* ActiveControl() const { return active_; }
  void SetActiveControl(Control* control) { active_ = control; }

  // The enabling and focus rules every model control shares. Writing the present flag does
  // nothing; disabling the focused control leaves the focus on the window itself.
  void ApplyEnabled(Control& control, bool& enabled, bool value) {
    // Inline: the enabling rules write the present flag many times per calculation.
    if (value != enabled) {
      ChangeEnabled(control, enabled, value);
    }
  }
  // Raises rtl::EInvalidOperation on a disabled control, leaving the focus where it was.
  void Focus(Control& control, bool enabled);

  // Without a boundary, whatever a handler raises reaches the caller of the user action.
  void SetEventBoundary(EventBoundary* boundary) { boundary_ = boundary; }
  void DispatchUserAction(const std::function<void()>& action) const;

 private:
  void ChangeEnabled(Control& control, bool& enabled, bool value);

  Control* active_ = nullptr;
  EventBoundary* boundary_ = nullptr;
};

}  // namespace controls
