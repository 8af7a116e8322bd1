#include "controls/ModelButton.h"

#include "core/Exceptions.h"

namespace controls {

void ModelButton::SetEnabled(bool value) {
  if (value == enabled_)
    return;
  if (!value && Focused())
    window_.SetActiveControl(nullptr);
  enabled_ = value;
}

void ModelButton::SetFocus() {
  if (!enabled_)
    throw rtl::EInvalidOperation(rtl::kCannotFocusMessage);
  window_.SetActiveControl(this);
}

bool ModelButton::Click() {
  if (!enabled_)
    return false;
  window_.SetActiveControl(this);
  window_.DispatchUserAction([this] {
    if (OnClick)
      OnClick();
  });
  return true;
}

}  // namespace controls
