/*
 * Tracks focus for the model's controls through one non-owning pointer and runs their user
 * actions, through the boundary if one is set.
 */
#include "controls/ModelWindow.h"

#include "core/Exceptions.h"

namespace controls {

void ModelWindow::ChangeEnabled(Control& control, bool& enabled, bool value) {
  // Only the focused control gives up the focus when disabled; enabling one never moves it.
  if (!value && active_ == &control) {
    active_ = nullptr;
  }
  enabled = value;
}

void ModelWindow::Focus(Control& control, bool enabled) {
  if (!enabled) {
    throw rtl::EInvalidOperation(rtl::kCannotFocusMessage);
  }
  active_ = &control;
}

void ModelWindow::DispatchUserAction(const std::function<void()>& action) const {
  if (boundary_) {
    boundary_->Dispatch(action);
  } else {
    action();
  }
}

}  // namespace controls
