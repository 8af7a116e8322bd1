#pragma once
// The system clipboard, as the export uses it.

#include <string>

namespace form {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces everything the clipboard held by the text. Raises rtl::EClipboardException when the
  // clipboard cannot be opened, rtl::EOutOfResources when it refuses the data.
  virtual void SetAsText(const std::u16string& text) = 0;
};

}  // namespace form
