#include "core/ErrorMessage.h"

#include "core/ShownText.h"

namespace rtl {

std::u16string MessageWithFullStop(std::u16string message) {
  if (!message.empty() && message.back() > u'.')
    message += u'.';
  return message;
}

std::u16string MessageToShow(const Exception& error) {
  // The full stop follows the message as raised, whatever the quote turns into.
  std::u16string message = MessageWithFullStop(error.Message());
  const QuotedPart quoted = error.Quoted();
  if (quoted.length == 0) {
    return message;
  }
  const std::u16string_view whole = message;
  std::u16string shown;
  shown.reserve(message.size() + 2);
  shown += whole.substr(0, quoted.begin);
  shown += IsolatedQuote(whole.substr(quoted.begin, quoted.length));
  shown += whole.substr(quoted.begin + quoted.length);
  return shown;
}

}  // namespace rtl
