/*
 * Decodes the text one character at a time and either copies the character's bytes unchanged or
 * writes a hex escape in their place.
 */
#include "batch/EscapedText.h"

#include <cstdint>

#include "core/Utf.h"

namespace batch {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Characters a terminal acts on, that break the line, or that reorder what is shown.
bool NeedsEscape(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void AppendHex(std::string& out, char32_t value, int digits) {
  // Highest digit first: for 0x202E with four digits, shift runs 12, 8, 4, 0 and gives 202e.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out += kHex[(value >> shift) & 0xF];
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = rtl::DecodeUtf8(utf8, i, cp);
    if (length == 0) {
      out += "\\x";
      AppendHex(out, static_cast<std::uint8_t>(utf8[i]), 2);
      // Only one byte is given up, so a good character right after a bad byte is still decoded.
      ++i;
    } else if (NeedsEscape(cp)) {
      out += cp < 0x80 ? "\\x" : "\\u";
      AppendHex(out, cp, cp < 0x80 ? 2 : 4);
      i += length;
    } else {
      out.append(utf8.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace batch
