#pragma once
// The application's message boxes (Win32MessageBox: dark, the whole message scrollable and
// selectable), owned by the main window once it exists (modal to it), captioned with the
// application title.

#include <windows.h>

#include <string>
#include <utility>

#include "form/MessageDialogs.h"

namespace win32ui {

class Win32MessageDialogs final : public form::MessageDialogs {
 public:
  explicit Win32MessageDialogs(std::u16string title) : title_(std::move(title)) {}

  void SetOwner(HWND owner) { owner_ = owner; }

  // The box is centred on its owner; the logic asks for no other place.
  void ShowMessagePos(const std::u16string& message, int x, int y) override;
  void ShowError(const std::u16string& text) override;
  // The quoted input set apart, as on every platform that shows a box.
  void ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) override;

 private:
  std::u16string title_;
  HWND owner_ = nullptr;
};

}  // namespace win32ui
