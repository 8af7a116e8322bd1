#pragma once
// The desktop's clipboard; reached only when something is copied, so start-up never pays for it.
//
// On X11 the CLIPBOARD selection belongs to the running program: the text stays available after
// Kestrin exits only where a clipboard manager runs, to which Qt hands the text over when the
// application object is destroyed (SAVE_TARGETS).

#include "form/Clipboard.h"

namespace qtui {

class QtClipboard final : public form::Clipboard {
 public:
  // Places the text as the desktop's plain Unicode text and nothing else (on X11 the CLIPBOARD
  // selection with its UTF-8 targets). Raises rtl::EClipboardException when the desktop has no
  // clipboard or does not give it to this program.
  void SetAsText(const std::u16string& text) override;
};

}  // namespace qtui
