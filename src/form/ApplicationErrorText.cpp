#include "form/ApplicationErrorText.h"

#include <cstdint>
#include <utility>

#include "core/ErrorMessage.h"
#include "core/Exceptions.h"
#include "core/ShownText.h"
#include "core/Utf.h"

namespace form {

namespace {

std::u16string Latin1(std::string_view text) {
  return {text.begin(), text.end()};
}

std::u16string Address(const void* pointer) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto value = reinterpret_cast<std::uintptr_t>(pointer);
  std::u16string digits(sizeof(pointer) * 2, u'0');
  for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
    *at = kDigits[value & 0xFU];
    value >>= 4U;
  }
  return digits;
}

}  // namespace

std::u16string ApplicationErrorText(const std::exception& error, std::u16string_view moduleName) {
  const auto* rtlError = dynamic_cast<const rtl::Exception*>(&error);
  const char* className = rtlError != nullptr ? rtlError->ClassName() : "Exception";
  std::u16string message =
      rtlError != nullptr ? rtlError->Message() : rtl::FromUtf8Lossy(error.what());
  std::u16string text = u"Exception " + Latin1(className) + u" in module ";
  // The file name is whatever the executable was renamed to: made visible and isolated as any
  // outside text in a box, and the same on standard error.
  rtl::AppendIsolatedQuote(text, moduleName);
  text += u" at " + Address(&error) + u".\n";
  text += rtl::MessageWithFullStop(std::move(message));
  return text;
}

}  // namespace form
