#pragma once
// Speaks a recorded result through UI Automation's notification event, raised on the control
// that holds the focus, so that a screen reader reads it after the focused field. The functions
// are looked up when the announcer is made: where the system lacks them (before Windows 10 1709,
// or under wine) announcing does nothing.

#include <unknwn.h>
#include <windows.h>

#include "form/Announcer.h"
#include "win32/OwnedHandle.h"

namespace win32ui {

class Win32Announcer final : public form::Announcer {
 public:
  Win32Announcer();

  void Announce(const std::u16string& text) override;
  bool Available() const { return hostProvider_ != nullptr && raise_ != nullptr; }

 private:
  using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
  using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

  LibraryHandle automation_;
  HostProviderFromHwnd hostProvider_ = nullptr;
  RaiseNotificationEvent raise_ = nullptr;
};

}  // namespace win32ui
