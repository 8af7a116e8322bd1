#include "win32/FocusRules.h"

#include "core/Exceptions.h"

namespace win32ui {

void SetControlEnabled(HWND control, bool value) {
  if ((IsWindowEnabled(control) != FALSE) == value) {
    return;
  }
  if (!value && GetFocus() == control) {
    // Windows would leave the focus on the disabled control, where no key reaches anything.
    SetFocus(GetParent(control));
  }
  EnableWindow(control, value ? TRUE : FALSE);
}

void FocusControl(HWND control) {
  if (IsWindowEnabled(control) == FALSE) {
    throw rtl::EInvalidOperation(rtl::kCannotFocusMessage);
  }
  SetFocus(control);
}

bool HoldsFocus(HWND control) {
  return GetFocus() == control;
}

}  // namespace win32ui
