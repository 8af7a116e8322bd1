#include "core/Exceptions.h"

#include <algorithm>
#include <utility>

#include "core/Utf.h"

namespace rtl {

Exception::Exception(std::u16string message, QuotedPart quoted)
    : message_(std::move(message)), quoted_(quoted), utf8_(ToUtf8(message_)) {
  // A part beyond the message is cut to it, so that a display can trust it.
  quoted_.begin = std::min(quoted_.begin, message_.size());
  quoted_.length = std::min(quoted_.length, message_.size() - quoted_.begin);
}

}  // namespace rtl
