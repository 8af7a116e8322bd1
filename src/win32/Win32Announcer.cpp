#include "win32/Win32Announcer.h"

#include <oleauto.h>

#include "win32/ComPointer.h"
#include "win32/WideText.h"

namespace win32ui {

namespace {

// The notification's kind and processing, as UI Automation numbers them.
constexpr int kActionCompleted = 2;
constexpr int kImportantMostRecent = 1;
constexpr wchar_t kActivityId[] = L"Kestrin.Result";

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  // GetProcAddress returns a generic function pointer; the signature is the documented one.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// A BSTR freed when it goes out of scope.
class SystemString {
 public:
  explicit SystemString(const wchar_t* text) : text_(SysAllocString(text)) {}
  ~SystemString() { SysFreeString(text_); }
  SystemString(const SystemString&) = delete;
  SystemString& operator=(const SystemString&) = delete;
  BSTR Get() const { return text_; }

 private:
  BSTR text_;
};

}  // namespace

Win32Announcer::Win32Announcer()
    : automation_(LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
  if (automation_) {
    hostProvider_ = Lookup<HostProviderFromHwnd>(automation_.Get(), "UiaHostProviderFromHwnd");
    raise_ = Lookup<RaiseNotificationEvent>(automation_.Get(), "UiaRaiseNotificationEvent");
  }
}

void Win32Announcer::Announce(const std::u16string& text) {
  const HWND focus = GetFocus();
  if (!Available() || focus == nullptr) {
    return;
  }
  ComPointer<IUnknown> provider;
  if (FAILED(hostProvider_(focus, provider.Put())) || !provider) {
    return;
  }
  const SystemString display(ToWide(text).c_str());
  const SystemString activity(kActivityId);
  raise_(provider.Get(), kActionCompleted, kImportantMostRecent, display.Get(), activity.Get());
}

}  // namespace win32ui
