#pragma once
// The text the default error display shows for a message.

#include <string>

#include "core/Exceptions.h"

namespace rtl {

// Appends a full stop unless the message is empty or already ends in a character at or below
// U+002E (a full stop, comma, hyphen, bracket, quotation mark or blank).
std::u16string MessageWithFullStop(std::u16string message);

// The error's message with the full stop rule, its quoted input set apart (IsolatedQuote).
std::u16string MessageToShow(const Exception& error);

}  // namespace rtl
