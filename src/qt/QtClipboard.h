#pragma once
// The desktop's clipboard; reached only when something is copied, so start-up never pays for it.

#include "form/Clipboard.h"

namespace qtui {

class QtClipboard final : public form::Clipboard {
 public:
  void SetAsText(const std::u16string& text) override;
};

}  // namespace qtui
