/*
 * Moves and selects over plain UTF-16 text with no stored state: each function takes a position
 * and returns a new one. Positions past the end are clamped, so callers may pass a stale caret
 * after the text has shrunk.
 */
#include "controls/LongText.h"

#include <algorithm>

#include "core/Utf.h"

namespace controls {

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\u3000';
}

// Steps one unit, then one more if that lands on a low surrogate: from 0 before a pair it goes to
// 1 and on to 2.
std::size_t NextCharacter(std::u16string_view text, std::size_t position) {
  if (position >= text.size()) {
    return text.size();
  }
  ++position;
  return position < text.size() && rtl::IsLowSurrogate(text[position]) ? position + 1 : position;
}

std::size_t PreviousCharacter(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  if (position == 0) {
    return 0;
  }
  --position;
  return position > 0 && rtl::IsLowSurrogate(text[position]) ? position - 1 : position;
}

// Skips the rest of the current word, then the blanks behind it: in "ab  cd" position 0 goes to 2
// and then 4.
std::size_t NextWord(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  while (position < text.size() && !IsBlank(text[position])) {
    ++position;
  }
  while (position < text.size() && IsBlank(text[position])) {
    ++position;
  }
  return position;
}

// Mirrors NextWord with blanks first: in "ab  cd" position 6 goes to 4, and 4 goes past the blanks
// to 0.
std::size_t PreviousWord(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  while (position > 0 && IsBlank(text[position - 1])) {
    --position;
  }
  while (position > 0 && !IsBlank(text[position - 1])) {
    --position;
  }
  return position;
}

std::pair<std::size_t, std::size_t> WordAround(std::u16string_view text, std::size_t position) {
  if (text.empty()) {
    return {0, 0};
  }
  // A position at the end of the text belongs to its last unit, so a click behind the text selects
  // the last run.
  position = std::min(position, text.size() - 1);
  const bool blank = IsBlank(text[position]);
  std::size_t start = position;
  while (start > 0 && IsBlank(text[start - 1]) == blank) {
    --start;
  }
  std::size_t end = position;
  while (end < text.size() && IsBlank(text[end]) == blank) {
    ++end;
  }
  return {start, end};
}

// Keeps first between caret - span and caret. With caret 500 and span 100, a first of 0 becomes
// 400, 450 stays and 600 becomes 500. The comparison keeps the unsigned subtraction from wrapping
// when the caret is nearer to the start than span.
std::size_t ShownFrom(std::size_t first, std::size_t caret, std::size_t span) {
  return std::clamp(first, caret > span ? caret - span : 0, caret);
}

}  // namespace controls
