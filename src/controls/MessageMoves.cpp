/*
 * Adds line breaks to the caret moves of LongText. Each move clamps its position, then asks
 * BreakAfter or BreakBefore whether a line break adjoins it; only without one does it move by
 * character or word. Nothing is stored between calls.
 */
#include "controls/MessageMoves.h"

#include <algorithm>

#include "controls/LineBreaks.h"
#include "controls/LongText.h"

namespace controls {

namespace {

// The units of the line break that starts (ends) at position: 2 for CR LF, 0 for none.
std::size_t BreakAfter(std::u16string_view text, std::size_t position) {
  if (position >= text.size() || !IsLineBreak(text[position])) {
    return 0;
  }
  return text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n' ? 2
                                                                                              : 1;
}

// Looks at the units before position, so a caret between CR and LF sees only the CR and gets 1.
std::size_t BreakBefore(std::u16string_view text, std::size_t position) {
  if (position == 0 || !IsLineBreak(text[position - 1])) {
    return 0;
  }
  return text[position - 1] == u'\n' && position >= 2 && text[position - 2] == u'\r' ? 2 : 1;
}

}  // namespace

std::size_t NextInMessage(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  const std::size_t lineBreak = BreakAfter(text, position);
  // The break goes first because NextCharacter knows only surrogate pairs and would stop between
  // CR and LF.
  return lineBreak != 0 ? position + lineBreak : NextCharacter(text, position);
}

std::size_t PreviousInMessage(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  const std::size_t lineBreak = BreakBefore(text, position);
  return lineBreak != 0 ? position - lineBreak : PreviousCharacter(text, position);
}

// From the start of "ab\ncd" the move stops at 2, before the break; the next one crosses it to 3.
// Blanks are skipped after a word and after a break alike, so indentation is passed together with
// the break before it.
std::size_t NextWordInMessage(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  if (const std::size_t lineBreak = BreakAfter(text, position); lineBreak != 0) {
    position += lineBreak;
  } else {
    while (position < text.size() && !IsBlank(text[position]) && !IsLineBreak(text[position])) {
      ++position;
    }
  }
  while (position < text.size() && IsBlank(text[position])) {
    ++position;
  }
  return position;
}

// Blanks go first, so in "ab\n  cd" position 7 moves to 5, and 5 passes the indentation and the
// break to 2, the end of the line above. A break ends the move at once; the word before it takes
// another one.
std::size_t PreviousWordInMessage(std::u16string_view text, std::size_t position) {
  position = std::min(position, text.size());
  while (position > 0 && IsBlank(text[position - 1])) {
    --position;
  }
  if (const std::size_t lineBreak = BreakBefore(text, position); lineBreak != 0) {
    return position - lineBreak;
  }
  while (position > 0 && !IsBlank(text[position - 1]) && !IsLineBreak(text[position - 1])) {
    --position;
  }
  return position;
}

}  // namespace controls
