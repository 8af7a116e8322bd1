#include "win32/Win32Driver.h"

#include <gtest/gtest.h>

#include <exception>

namespace win32_test {

namespace {

HWND EditHandle(controls::Edit& edit) {
  return static_cast<win32ui::Win32Edit&>(edit).Handle();
}

// What the user's mouse does first: a click into an enabled field gives it the focus. A
// disabled window gets no input from the system at all.
bool ClickInto(HWND control) {
  if (IsWindowEnabled(control) == FALSE) {
    return false;
  }
  SetFocus(control);
  return true;
}

}  // namespace

Win32Driver::Win32Driver() : window_(std::make_unique<win32ui::Win32MainWindow>(boundary_)) {
  ShowWindow(window_->Handle(), SW_SHOWNOACTIVATE);
}

void Win32Driver::TypeChar(controls::Edit& edit, char16_t key) {
  const HWND control = EditHandle(edit);
  if (ClickInto(control)) {
    SendMessageW(control, WM_CHAR, key, 1);
  }
}

void Win32Driver::Paste(controls::Edit& edit, std::u16string_view text) {
  const HWND control = EditHandle(edit);
  if (ClickInto(control)) {
    static_cast<win32ui::Win32Edit&>(edit).PasteText(text);
  }
}

void Win32Driver::SelectAll(controls::Edit& edit) {
  SendMessageW(EditHandle(edit), EM_SETSEL, 0, -1);
}

void Win32Driver::SetCaret(controls::Edit& edit, int position) {
  SendMessageW(EditHandle(edit), EM_SETSEL, static_cast<WPARAM>(position), position);
}

void Win32Driver::Click(controls::Button& button) {
  const HWND control = static_cast<win32ui::Win32Button&>(button).Handle();
  if (IsWindowEnabled(control) != FALSE) {
    SendMessageW(control, BM_CLICK, 0, 0);
  }
}

}  // namespace win32_test
