#pragma once
// The text of an error that ends the start-up, as the "Application Error" box and standard error
// show it on every platform: "Exception <class> in module <file name> at <address>." on the
// first line, the error's message with a full stop on the second. The file name is outside text:
// its controls are made visible and right-to-left text in it isolated (rtl::IsolatedQuote).

#include <exception>
#include <string>
#include <string_view>

namespace form {

// The caption of the box that shows it.
inline constexpr std::u16string_view kApplicationErrorTitle = u"Application Error";

// The class is the rtl error's own name, "Exception" for any other; the address is the error
// object's, in upper-case hexadecimal digits, two for each byte of a pointer.
std::u16string ApplicationErrorText(const std::exception& error, std::u16string_view moduleName);

}  // namespace form
