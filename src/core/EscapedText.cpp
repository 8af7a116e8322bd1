#include "core/EscapedText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Utf.h"

namespace rtl {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Every code point escaped, in order: the controls (C0, DEL, C1), the line and paragraph
// separators, Unicode's format characters (bidirectional controls, zero-width characters, the
// byte order mark, the soft hyphen, tags, ...), and the other default-ignorable characters that
// show as nothing (Hangul fillers, variation selectors), so that no quoted text hides a
// character or reorders the words around it.
constexpr std::array<Range, 27> kEscaped{{
    {0x0000, 0x001F},    // C0 controls
    {0x007F, 0x009F},    // DEL and C1 controls (U+0085 is a line break, U+009B a CSI)
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x0600, 0x0605},    // Arabic number signs
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x115F, 0x1160},    // Hangul fillers
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
    {0x200B, 0x200F},    // zero-width space, joiners, left-to-right and right-to-left marks
    {0x2028, 0x202E},    // line and paragraph separators, bidirectional embeddings, overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, bidirectional isolates, ...
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // zero-width no-break space, the byte order mark
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF0, 0xFFFB},    // reserved ignorables, interlinear annotation controls
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0000, 0xE0FFF},  // tags and variation selectors supplement
}};

static_assert(std::is_sorted(kEscaped.begin(), kEscaped.end(),
                             [](const Range& a, const Range& b) { return a.last < b.first; }));

constexpr char kHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";

void AppendHex(std::string& out, char32_t value, int digits, const char* hex = kHex) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    out += hex[(value >> shift) & 0xF];
  }
}

}  // namespace

bool NeedsEscape(char32_t cp) {
  const auto* range = std::lower_bound(kEscaped.begin(), kEscaped.end(), cp,
                                       [](const Range& r, char32_t c) { return r.last < c; });
  return range != kEscaped.end() && range->first <= cp;
}

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, i, cp);
    if (length == 0) {
      out += "\\x";
      AppendHex(out, static_cast<std::uint8_t>(utf8[i]), 2);
      ++i;
      continue;
    }
    if (cp == U'\\') {
      out += "\\\\";
    } else if (!NeedsEscape(cp)) {
      out.append(utf8.substr(i, length));
    } else if (cp < 0x80) {
      out += "\\x";
      AppendHex(out, cp, 2);
    } else if (cp <= 0xFFFF) {
      out += "\\u";
      AppendHex(out, cp, 4);
    } else {
      out += "\\U";
      AppendHex(out, cp, 8);
    }
    i += length;
  }
  return out;
}

std::string EscapeWindowsName(std::string_view wtf8) {
  const std::u16string name = FromWtf8(wtf8);
  std::string out;
  out.reserve(wtf8.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    char32_t cp = name[i];
    const bool pair = IsSurrogatePairAt(name, i);
    if (pair) {
      cp = CombineSurrogates(name[i], name[i + 1]);
      ++i;
    }
    const bool lone = !pair && IsSurrogate(cp);
    if (lone || cp == U'<' || NeedsEscape(cp)) {
      out += "<U+";
      AppendHex(out, cp, cp <= 0xFFFF ? 4 : 6, kUpperHex);  // as Unicode names code points
      out += '>';
    } else {
      out += ToUtf8(std::u16string_view(name).substr(pair ? i - 1 : i, pair ? 2 : 1));
    }
  }
  return out;
}

}  // namespace rtl
