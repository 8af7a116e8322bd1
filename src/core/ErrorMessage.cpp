#include "core/ErrorMessage.h"

namespace rtl {

std::u16string MessageWithFullStop(std::u16string message) {
  if (!message.empty() && message.back() > u'.')
    message += u'.';
  return message;
}

}  // namespace rtl
