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

std::u16string MessageToShow(std::u16string message, QuotedPart quoted) {
  // A part beyond the message is cut to it.
  quoted.begin = std::min(quoted.begin, message.size());
  quoted.length = std::min(quoted.length, message.size() - quoted.begin);
  const std::u16string_view whole = message;
  const std::u16string_view quote = whole.substr(quoted.begin, quoted.length);
  if (ShowsAsItIs(quote)) {
    return message;  // the common case, without a copy of what may be megabytes
  }
  std::u16string shown;
  shown.reserve(message.size() + 2);
  shown += whole.substr(0, quoted.begin);
  AppendIsolatedQuote(shown, quote);
  shown += whole.substr(quoted.begin + quoted.length);
  return shown;
}

}  // namespace rtl
