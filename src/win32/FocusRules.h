#pragma once
// The focus and enabling rules of the control model on native controls: writing the present
// flag does nothing, disabling the focused control leaves the focus on the window itself, and a
// disabled control cannot be focused.

#include <windows.h>

namespace win32ui {

void SetControlEnabled(HWND control, bool value);
// Raises rtl::EInvalidOperation on a disabled control, leaving the focus where it was.
void FocusControl(HWND control);
bool HoldsFocus(HWND control);

}  // namespace win32ui
