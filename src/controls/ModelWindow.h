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

  // Without a boundary, whatever a handler raises reaches the caller of the user action.
  void SetEventBoundary(EventBoundary* boundary) { boundary_ = boundary; }
  void DispatchUserAction(const std::function<void()>& action) const;

 private:
  Control* active_ = nullptr;
  EventBoundary* boundary_ = nullptr;
};

}  // namespace controls
