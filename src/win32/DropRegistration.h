#pragma once
// The registration of a window as a drop target, revoked when this goes. Without OLE on the
// thread (a test that never initialised it) the window simply takes no drops.

#include <ole2.h>
#include <windows.h>

namespace win32ui {

class DropRegistration {
 public:
  DropRegistration(HWND window, IDropTarget& target)
      : window_(SUCCEEDED(RegisterDragDrop(window, &target)) ? window : nullptr) {}
  ~DropRegistration() {
    if (window_ != nullptr) {
      RevokeDragDrop(window_);
    }
  }
  DropRegistration(const DropRegistration&) = delete;
  DropRegistration& operator=(const DropRegistration&) = delete;

  bool Registered() const { return window_ != nullptr; }

 private:
  HWND window_;
};

}  // namespace win32ui
