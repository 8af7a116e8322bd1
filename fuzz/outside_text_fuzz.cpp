// Text from outside the program on its way to a person: bytes decoded as UTF-8, escaped for one
// terminal line, shown and quoted in a box, and cut by a paste.
//
// The input is taken as UTF-8 for the decoder and the terminal escape. As UTF-16 it is the same
// text with every byte outside a well-formed sequence kept as a lone surrogate, so that the box
// and the paste also meet lone surrogates; the text between its first two NULs (or the whole) is
// also quoted in a message. Every result is compared with the rules written a second time in
// TextRules.h.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "TextRules.h"
#include "controls/PastedText.h"
#include "core/ErrorMessage.h"
#include "core/EscapedText.h"
#include "core/Exceptions.h"
#include "core/ShownText.h"
#include "core/Utf.h"

namespace {

// Every byte outside printable ASCII as \xHH, so that a report shows the input as it was.
std::string Visible(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Visible(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      char hex[12];
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

template <typename Text>
[[noreturn]] void Fail(const char* what, std::string_view input, const Text& got,
                       const Text& expected) {
  std::fprintf(stderr,
               "outside text: %s\n--- input ---\n%s\n--- got ---\n%s\n--- expected ---\n%s\n", what,
               Visible(input).c_str(), Visible(got).c_str(), Visible(expected).c_str());
  std::abort();
}

void CheckDecoding(std::string_view input) {
  // Each position, continuation bytes included: the length of its sequence and its code point.
  for (std::size_t i = 0; i < input.size(); ++i) {
    const fuzz::Utf8Unit expected = fuzz::DecodeAt(input, i);
    char32_t code = 0;
    const std::size_t length = rtl::DecodeUtf8(input, i, code);
    if (length != expected.length || (length != 0 && code != expected.code)) {
      Fail("a UTF-8 sequence decodes otherwise", input,
           std::to_string(length) + " " + std::to_string(code),
           std::to_string(expected.length) + " " + std::to_string(expected.code));
    }
  }
  const std::optional<std::u16string> got = rtl::FromUtf8(input);
  const std::optional<std::u16string> expected = fuzz::StrictUtf16(input);
  if (got.has_value() != expected.has_value()) {
    Fail(got ? "ill-formed UTF-8 is accepted" : "well-formed UTF-8 is refused", input,
         std::string(got ? "accepted" : "refused"), std::string(expected ? "accepted" : "refused"));
  }
  if (got && *got != *expected) {
    Fail("UTF-8 decodes to other UTF-16", input, *got, *expected);
  }
}

void CheckTerminalLine(std::string_view input) {
  const std::string got = rtl::EscapeControls(input);
  const std::string expected = fuzz::TerminalLine(input);
  if (got != expected) {
    Fail("a terminal line shows the text otherwise", input, got, expected);
  }
}

void CheckBox(std::string_view input, std::u16string_view text) {
  const std::string utf8 = rtl::ToUtf8(text);
  if (utf8 != fuzz::Utf8(text)) {
    Fail("UTF-16 encodes to other UTF-8", input, utf8, fuzz::Utf8(text));
  }
  const std::u16string shown = rtl::VisibleControls(text);
  if (shown != fuzz::BoxText(text)) {
    Fail("a box shows the text otherwise", input, shown, fuzz::BoxText(text));
  }
  const std::u16string quote = fuzz::BoxQuote(text);
  if (rtl::IsolatedQuote(text) != quote) {
    Fail("a box quotes the text otherwise", input, rtl::IsolatedQuote(text), quote);
  }
  if (rtl::ShowsAsItIs(text) != (quote == text)) {
    Fail("whether a quote shows as it is is misjudged", input, quote, std::u16string(text));
  }
}

// The quote inside a message, as the box of a number that cannot be read shows it.
void CheckMessage(std::string_view input, std::u16string_view text) {
  std::u16string_view quoted = text;
  if (const std::size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) {
    quoted = text.substr(nul + 1);
    quoted = quoted.substr(0, quoted.find(u'\0'));
  }
  const std::u16string_view rest = u"' is not a valid floating point value.";
  const std::u16string message = u"'" + std::u16string(quoted) + std::u16string(rest);
  const std::u16string got = rtl::MessageToShow(message, rtl::QuotedPart{1, quoted.size()});
  const std::u16string expected = u"'" + fuzz::BoxQuote(quoted) + std::u16string(rest);
  if (got != expected) {
    Fail("a message box shows its quote otherwise", input, got, expected);
  }
}

void CheckPaste(std::string_view input, std::u16string_view text) {
  const std::u16string_view got = controls::PastedText(text);
  const std::u16string_view expected = fuzz::PasteKept(text);
  if (got.data() != text.data() || got != expected) {
    Fail("a paste keeps another part of the clipboard's text", input, std::u16string(got),
         std::u16string(expected));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckDecoding(input);
  CheckTerminalLine(input);
  const std::u16string text = fuzz::Utf16KeepingStrayBytes(input);
  CheckBox(input, text);
  CheckMessage(input, text);
  CheckPaste(input, text);
  return 0;
}
