#pragma once
// The text the default error display shows for a message.

#include <string>

namespace rtl {

// Appends a full stop unless the message is empty or already ends in a character at or below
// U+002E (a full stop, comma, hyphen, bracket, quotation mark or blank).
std::u16string MessageWithFullStop(std::u16string message);

}  // namespace rtl
