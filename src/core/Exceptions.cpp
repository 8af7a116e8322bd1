#include "core/Exceptions.h"

#include <utility>

#include "core/Utf.h"

namespace rtl {

Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

}  // namespace rtl
