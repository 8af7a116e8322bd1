#pragma once
// The clipboard of a window nobody sees: kestrin-batch prints the result list instead, so a
// text handed to it goes nowhere.

#include <string>

#include "form/Clipboard.h"

namespace batch {

class DroppingClipboard final : public form::Clipboard {
 public:
  void SetAsText(const std::u16string&) override {}
};

}  // namespace batch
