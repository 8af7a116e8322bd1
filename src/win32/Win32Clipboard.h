#pragma once
// The Windows clipboard as the export uses it: the text as CF_UNICODETEXT, exactly as given
// (CR LF stays CR LF), replacing whatever the clipboard held. Opened in the owner window's name.

#include <windows.h>

#include <string>

#include "form/Clipboard.h"

namespace win32ui {

class Win32Clipboard final : public form::Clipboard {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  void SetAsText(const std::u16string& text) override;

 private:
  HWND owner_ = nullptr;
};

// The clipboard's text, empty when it holds none or cannot be opened.
std::u16string ReadClipboardText(HWND owner);

}  // namespace win32ui
