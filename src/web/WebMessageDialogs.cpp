#include "web/WebMessageDialogs.h"

#include <utility>

#include "core/ErrorMessage.h"
#include "web/PageBridge.h"

namespace web {

void WebMessageDialogs::ShowMessagePos(const std::u16string& message, int x, int y) {
  // A box is centred on the page wherever the desktop would place it.
  static_cast<void>(x);
  static_cast<void>(y);
  page::ShowBox(title_, message, false);
}

void WebMessageDialogs::ShowError(const std::u16string& text) {
  page::ShowBox(title_, text, true);
}

void WebMessageDialogs::ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) {
  page::ShowBox(title_, rtl::MessageToShow(std::move(text), quoted), true);
}

}  // namespace web
