#include "core/ShownText.h"

#include <algorithm>

#include "core/EscapedText.h"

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

// The one table of characters that escape (EscapedText.cpp), but for the zero-width joiners,
// which scripts and emoji need to be written at all.
bool MustShow(char32_t c) {
  return NeedsEscape(c) && c != 0x200C && c != 0x200D;
}

void AppendEscape(std::u16string& out, char32_t c) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u'\\';
  const int digits = c < 0x80 ? 2 : (c <= 0xFFFF ? 4 : 8);
  out += digits == 2 ? u'x' : (digits == 4 ? u'u' : u'U');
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
      const char32_t pair = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      if (MustShow(pair)) {
        AppendEscape(shown, pair);
      } else {
        shown += c;
        shown += text[i + 1];
      }
      ++i;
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
