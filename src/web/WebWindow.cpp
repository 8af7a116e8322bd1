#include "web/WebWindow.h"

#include "core/Exceptions.h"
#include "web/PageBridge.h"

namespace web {

void WebWindow::ApplyEnabled(controls::Control& control, int id, bool& enabled, bool value) {
  if (value == enabled) {
    return;
  }
  if (!value && active_ == &control) {
    active_ = nullptr;
    page::Focus(kWindowId);
  }
  enabled = value;
  page::SetDisabled(id, !value);
}

void WebWindow::Focus(controls::Control& control, int id, bool enabled) {
  if (!enabled) {
    throw rtl::EInvalidOperation(rtl::kCannotFocusMessage);
  }
  active_ = &control;
  page::Focus(id);
}

void WebWindow::DispatchUserAction(const std::function<void()>& action) const {
  if (boundary_ != nullptr) {
    boundary_->Dispatch(action);
  } else {
    action();
  }
}

}  // namespace web
