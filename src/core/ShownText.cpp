#include "core/ShownText.h"

#include <algorithm>

#include "core/EscapedText.h"
#include "core/Utf.h"

namespace rtl {
namespace {

constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';
// Where the right-to-left scripts begin.
constexpr char16_t kRightToLeftScripts = 0x0590;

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

void AppendVisibleControls(std::u16string& out, std::u16string_view text) {
  // Runs that need no escape are copied whole: a pasted text may be megabytes long.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0x7F) {
      ++i;  // printable ASCII, decided without the table
      continue;
    }
    char32_t code = c;
    std::size_t width = 1;
    bool show = false;
    if (IsSurrogatePairAt(text, i)) {
      code = CombineSurrogates(c, text[i + 1]);
      width = 2;
      show = MustShow(code);
    } else {
      show = MustShow(c) || IsSurrogate(c);
    }
    if (show) {
      out.append(text.substr(run, i - run));
      AppendEscape(out, code);
      run = i + width;
    }
    i += width;
  }
  out.append(text.substr(run));
}

std::u16string VisibleControls(std::u16string_view text) {
  std::u16string shown;
  shown.reserve(text.size());
  AppendVisibleControls(shown, text);
  return shown;
}

bool ShowsAsItIs(std::u16string_view text) {
  // Surrogates lie above the right-to-left scripts: none of them is below it.
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return c < kRightToLeftScripts && ((c >= 0x20 && c < 0x7F) || !MustShow(c));
  });
}

void AppendIsolatedQuote(std::u16string& out, std::u16string_view text) {
  const std::size_t start = out.size();
  AppendVisibleControls(out, text);
  const std::u16string_view shown = std::u16string_view(out).substr(start);
  if (std::none_of(shown.begin(), shown.end(),
                   [](char16_t c) { return c >= kRightToLeftScripts; })) {
    return;
  }
  // With every isolate and embedding of the input made visible, the closing mark cannot be
  // matched or overridden by one of them.
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), kFirstStrongIsolate);
  out += kPopDirectionalIsolate;
}

std::u16string IsolatedQuote(std::u16string_view text) {
  std::u16string quote;
  quote.reserve(text.size() + 2);
  AppendIsolatedQuote(quote, text);
  return quote;
}

}  // namespace rtl
