/*
 * Passes text to the page for copying and turns a reported refusal into an exception.
 */
#include "web/WebClipboard.h"

#include "core/Exceptions.h"
#include "web/PageBridge.h"

namespace web {

void WebClipboard::SetAsText(const std::u16string& text) {
  page::WriteClipboard(text);
}

void WebClipboard::ReportRefusal(std::u16string_view reason) {
  // Trims the end only: "Denied. " becomes "Denied", while "a.b" stays whole.
  while (!reason.empty() && (reason.back() <= u' ' || reason.back() == u'.' ||
                             (reason.back() >= 0x7F && reason.back() <= 0x9F))) {
    reason.remove_suffix(1);
  }
  std::u16string message = u"Cannot open clipboard: ";
  message += reason;
  throw rtl::EClipboardException(message);
}

}  // namespace web
