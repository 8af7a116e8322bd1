#pragma once
// A push button backed by a native BUTTON control, drawn by the program in the dark style. A
// click, Space or Enter on it runs OnClick through the event boundary; the focused button shows
// that it is the default one.

#include <windows.h>

#include <string_view>

#include "controls/Button.h"
#include "controls/EventBoundary.h"
#include "win32/OwnedHandle.h"

namespace win32ui {

class Win32Button final : public controls::Button {
 public:
  Win32Button(HWND parent, int id, std::wstring_view caption, controls::EventBoundary& boundary);
  Win32Button(const Win32Button&) = delete;
  Win32Button& operator=(const Win32Button&) = delete;

  bool Enabled() const override;
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override;

  HWND Handle() const { return window_.Get(); }
  // The parent's BN_CLICKED notification.
  void Clicked();
  // The parent's WM_DRAWITEM for this button.
  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);

  WindowHandle window_;
  controls::EventBoundary& boundary_;
};

}  // namespace win32ui
