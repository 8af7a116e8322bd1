#pragma once
// The system clipboard through the browser's async Clipboard API. The write finishes after the
// handler has returned: the page holds back the boxes the handler queued until it has, and a
// refusal replaces them with the clipboard's error (ReportRefusal).

#include <string>
#include <string_view>

#include "form/Clipboard.h"

namespace web {

class WebClipboard final : public form::Clipboard {
 public:
  void SetAsText(const std::u16string& text) override;

  // Raises rtl::EClipboardException "Cannot open clipboard: <reason>", the reason without the
  // blanks, control characters and full stops at its end.
  [[noreturn]] static void ReportRefusal(std::u16string_view reason);
};

}  // namespace web
