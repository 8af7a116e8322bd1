/*
 * Splits a message into display lines in one forward pass. BreakLines first asks LongestRun
 * whether wrapping at blanks is allowed, then measures character by character and records where
 * each line starts; LineEnd later turns two neighbouring starts into the visible part of a line.
 */
#include "controls/LineBreaks.h"

#include <algorithm>

#include "core/Utf.h"

namespace controls {

namespace {

// Only space and tab: U+3000 counts as an ordinary character here, unlike in LongText.h, so it
// gives no place to wrap.
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

std::size_t LongestRun(std::u16string_view text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char16_t c : text) {
    run = IsBlank(c) || IsLineBreak(c) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

std::vector<std::size_t> BreakLines(std::u16string_view text, std::span<const int> basicWidths,
                                    int astralWidth, int lineWidth) {
  const bool atBlanks = LongestRun(text) <= kLongRun;
  std::vector<std::size_t> starts{0};
  const std::size_t size = text.size();
  std::size_t lineStart = 0;
  long long width = 0;
  // Where the line may break at a blank: after the last blank seen on it, and the width before.
  std::size_t breakAt = 0;
  long long widthAtBreak = 0;
  const auto startLine = [&](std::size_t at) {
    starts.push_back(at);
    lineStart = at;
    breakAt = at;
    widthAtBreak = 0;
  };
  std::size_t at = 0;
  while (at < size) {
    const char16_t c = text[at];
    if (IsLineBreak(c)) {
      const std::size_t next =
          c == u'\r' && at + 1 < size && text[at + 1] == u'\n' ? at + 2 : at + 1;
      startLine(next);
      width = 0;
      at = next;
      continue;
    }
    const bool pair = rtl::IsHighSurrogate(c) && at + 1 < size && rtl::IsLowSurrogate(text[at + 1]);
    // An unpaired surrogate is measured as a single unit; a unit beyond the end of basicWidths
    // falls back to astralWidth.
    const long long characterWidth =
        pair ? astralWidth : (c < basicWidths.size() ? basicWidths[c] : astralWidth);
    // Blanks never start a new line by themselves, and at > lineStart lets a character wider than
    // the line stand alone instead of looping over empty lines.
    if (!IsBlank(c) && width + characterWidth > lineWidth && at > lineStart) {
      if (atBlanks && breakAt > lineStart) {
        // The word begun after the last blank moves down with its width. With widths of 1 and
        // lineWidth 4, "ab cd" overflows at d: 4 - 3 leaves 1 for the c, and the new line starts
        // at 3. The subtraction must come first, because startLine clears widthAtBreak.
        width -= widthAtBreak;
        startLine(breakAt);
      }
      // Tested again because there may have been no blank to break at, or the moved part and this
      // character may still be too wide together; then the line breaks right here.
      if (width + characterWidth > lineWidth && at > lineStart) {
        startLine(at);
        width = 0;
      }
    }
    width += characterWidth;
    at += pair ? 2 : 1;
    if (IsBlank(c)) {
      breakAt = at;
      widthAtBreak = width;
    }
  }
  return starts;
}

// Removes LF before CR, so "ab\r\n" shrinks from 4 to 3 to 2; a line that was wrapped by width
// keeps its trailing blanks.
std::size_t LineEnd(std::u16string_view text, std::size_t start, std::size_t nextStart) {
  std::size_t end = std::min(nextStart, text.size());
  if (end > start && text[end - 1] == u'\n') {
    --end;
  }
  if (end > start && text[end - 1] == u'\r') {
    --end;
  }
  return end;
}

}  // namespace controls
