#pragma once
// A user working a field's context menu: the menu is opened as Shift+F10 opens it, and answer
// runs on another thread once it shows, to pick an item or close it.

#include <windows.h>

#include <functional>
#include <thread>

namespace win32_test {

inline void UseContextMenu(HWND field, const std::function<void(HWND menu)>& answer) {
  std::thread user([&answer] {
    for (int attempt = 0; attempt < 250; ++attempt) {
      if (const HWND menu = FindWindowW(L"#32768", nullptr);
          menu != nullptr && IsWindowVisible(menu) != FALSE) {
        answer(menu);
        return;
      }
      Sleep(20);
    }
  });
  SendMessageW(field, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(field), -1);
  user.join();
}

}  // namespace win32_test
