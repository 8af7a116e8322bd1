#include "core/ErrorMessage.h"

#include <algorithm>

#include "core/ShownText.h"

namespace rtl {

std::u16string MessageWithFullStop(std::u16string message) {
  if (!message.empty() && message.back() > u'.') {
    message += u'.';
  }
  return message;
}

std::u16string MessageToShow(std::u16string_view message, QuotedPart quoted) {
  // A part beyond the message is cut to it.
  quoted.begin = std::min(quoted.begin, message.size());
  quoted.length = std::min(quoted.length, message.size() - quoted.begin);
  std::u16string shown;
  shown.reserve(message.size() + 2);
  shown += message.substr(0, quoted.begin);
  shown += IsolatedQuote(message.substr(quoted.begin, quoted.length));
  shown += message.substr(quoted.begin + quoted.length);
  return shown;
}

}  // namespace rtl
