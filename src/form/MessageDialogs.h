#pragma once
// The modal message boxes of the application, captioned with the application title.

#include <string>

namespace form {

class MessageDialogs {
 public:
  virtual ~MessageDialogs() = default;
  // Information without an icon, one OK button; x = y = -1 centres it. Returns once closed.
  virtual void ShowMessagePos(const std::u16string& message, int x, int y) = 0;
  // The default error display: the text, the error icon, one OK button. Returns once closed.
  virtual void ShowError(const std::u16string& text) = 0;
};

}  // namespace form
