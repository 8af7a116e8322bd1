#pragma once
// The page's window: the model window's focus and enabling rules, which the page's elements
// follow, and where user actions meet the handlers.

#include <functional>

#include "controls/Control.h"
#include "controls/EventBoundary.h"
#include "controls/ModelWindow.h"

namespace web {

class WebWindow {
 public:
  explicit WebWindow(controls::EventBoundary& boundary) : boundary_(boundary) {
    model_.SetEventBoundary(&boundary_);
  }
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  controls::Control* ActiveControl() const { return model_.ActiveControl(); }
  // The user put the focus there (a click, Tab): the page has already moved it.
  void TakeUserFocus(controls::Control* control) { model_.SetActiveControl(control); }

  // The model's rules, then the page: a disabled element that held the focus leaves it on the
  // window itself.
  void ApplyEnabled(controls::Control& control, int id, bool& enabled, bool value);
  // Raises rtl::EInvalidOperation on a disabled control, leaving the focus where it was.
  void Focus(controls::Control& control, int id, bool enabled);

  controls::EventBoundary& Boundary() { return boundary_; }
  void DispatchUserAction(const std::function<void()>& action) const {
    model_.DispatchUserAction(action);
  }

 private:
  controls::EventBoundary& boundary_;
  controls::ModelWindow model_;
};

}  // namespace web
