#pragma once
// The modal message boxes of the application, captioned with the application title.

#include <string>

#include "core/Exceptions.h"

namespace form {

class MessageDialogs {
 public:
  virtual ~MessageDialogs() = default;
  // Information without an icon, one OK button; x = y = -1 centres it. Returns once closed.
  virtual void ShowMessagePos(const std::u16string& message, int x, int y) = 0;
  // The default error display: the text, the error icon, one OK button. Returns once closed.
  virtual void ShowError(const std::u16string& text) = 0;
  // An error whose text quotes the user's input at `quoted`. A box sets the quote apart
  // (rtl::MessageToShow); whatever shows no box takes the text as it is. By value, so that a box
  // can take a text of megabytes without a copy.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) {
    static_cast<void>(quoted);
    ShowError(text);
  }
};

}  // namespace form
