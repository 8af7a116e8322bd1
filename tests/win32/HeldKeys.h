#pragma once
// Modifier keys as GetKeyState reports them, for key messages sent straight to a control.

#include <windows.h>

namespace win32_test {

// Keys held down for the thread while this lives, as GetKeyState reports them.
class HeldKeys {
 public:
  HeldKeys(bool shift, bool control) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256] = {};
};

}  // namespace win32_test
