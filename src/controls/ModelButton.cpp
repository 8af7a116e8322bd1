/*
 * Passes enabling, focus and clicks on to the shared ModelWindow; the focus moves before OnClick
 * runs, so the handler already sees this button as active.
 */
#include "controls/ModelButton.h"

namespace controls {

void ModelButton::SetEnabled(bool value) {
  window_.ApplyEnabled(*this, enabled_, value);
}

void ModelButton::SetFocus() {
  window_.Focus(*this, enabled_);
}

bool ModelButton::Click() {
  if (!enabled_) {
    return false;
  }
  window_.SetActiveControl(this);
  window_.DispatchUserAction([this] {
    if (OnClick) {
      OnClick();
    }
  });
  return true;
}

}  // namespace controls
