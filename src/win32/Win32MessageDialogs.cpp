#include "win32/Win32MessageDialogs.h"

#include <utility>

#include "core/ErrorMessage.h"
#include "win32/WideText.h"

namespace win32ui {

void Win32MessageDialogs::ShowMessagePos(const std::u16string& message, int /*x*/, int /*y*/) {
  Show(message, 0);
}

void Win32MessageDialogs::ShowError(const std::u16string& text) {
  Show(text, MB_ICONERROR);
}

void Win32MessageDialogs::ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) {
  ShowError(rtl::MessageToShow(std::move(text), quoted));
}

void Win32MessageDialogs::Show(const std::u16string& text, UINT icon) const {
  // Without an owner (before the window exists), the box keeps the whole program waiting.
  const UINT modality = owner_ != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
  MessageBoxW(owner_, ToWide(text).c_str(), ToWide(title_).c_str(),
              MB_OK | icon | modality | MB_SETFOREGROUND);
}

}  // namespace win32ui
