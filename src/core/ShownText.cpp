#include "core/ShownText.h"

#include <algorithm>

namespace rtl {
namespace {

constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool MustShow(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F)  // C0, DEL, C1
         || c == 0x00AD                        // soft hyphen
         || c == 0x061C                        // Arabic letter mark
         || c == 0x180E                        // Mongolian vowel separator
         || c == 0x200B                        // zero-width space
         || c == 0x200E || c == 0x200F         // left-to-right and right-to-left marks
         || (c >= 0x2028 && c <= 0x202E)       // line and paragraph separators, embeddings
         || (c >= 0x2060 && c <= 0x206F)       // word joiner, invisible operators, isolates
         || c == 0xFEFF                        // byte order mark
         || (c >= 0xFFF9 && c <= 0xFFFB);      // interlinear annotation
}

void AppendEscape(std::u16string& out, char16_t c) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u'\\';
  const int digits = c < 0x80 ? 2 : 4;
  out += digits == 2 ? u'x' : u'u';
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    out += kHex[(c >> shift) & 0xF];
  }
}

}  // namespace

std::u16string VisibleControls(std::u16string_view text) {
  std::u16string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      shown += c;
      shown += text[++i];
    } else if (MustShow(c) || IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendEscape(shown, c);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::u16string IsolatedQuote(std::u16string_view text) {
  constexpr char16_t kRightToLeftScripts = 0x0590;
  std::u16string shown = VisibleControls(text);
  if (std::ranges::none_of(shown, [](char16_t c) { return c >= kRightToLeftScripts; })) {
    return shown;
  }
  std::u16string quote;
  quote.reserve(text.size() + 2);
  quote += kFirstStrongIsolate;
  // With every isolate and embedding of the input made visible, the closing mark cannot be
  // matched or overridden by one of them.
  quote += shown;
  quote += kPopDirectionalIsolate;
  return quote;
}

}  // namespace rtl
