/*
 * Passes the application's messages to the modal box under one owner and title, so each call
 * returns after the box is closed; a quoting error is reworded first, then shown as an error.
 */
#include "win32/Win32MessageDialogs.h"

#include <utility>

#include "core/ErrorMessage.h"
#include "win32/Win32MessageBox.h"

namespace win32ui {

void Win32MessageDialogs::ShowMessagePos(const std::u16string& message, int /*x*/, int /*y*/) {
  Win32MessageBox::Show(owner_, title_, message, Win32MessageBox::Icon::None);
}

void Win32MessageDialogs::ShowError(const std::u16string& text) {
  Win32MessageBox::Show(owner_, title_, text, Win32MessageBox::Icon::Error);
}

void Win32MessageDialogs::ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) {
  ShowError(rtl::MessageToShow(std::move(text), quoted));
}

}  // namespace win32ui
