#pragma once
// The text the default error display shows for a message.

#include <string>
#include <string_view>

#include "core/Exceptions.h"

namespace rtl {

// Appends a full stop unless the message is empty or already ends in a character at or below
// U+002E (a full stop, comma, hyphen, bracket, quotation mark or blank).
std::u16string MessageWithFullStop(std::u16string message);

// A message as a box shows it: the part that quotes the user's input set apart (IsolatedQuote).
// Both take the message by value: moved in, a message that needs no change is not copied.
std::u16string MessageToShow(std::u16string message, QuotedPart quoted);

}  // namespace rtl
