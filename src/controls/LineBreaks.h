#pragma once
// Where a message box's text breaks into lines at a given width, for a view that lays out only
// the lines it shows: one pass over the text with the font's width of each character, so that a
// message of millions of characters is laid out at once and scrolls to its end exactly.
//
// A line ends at LF, CR or CR LF. Words wrap at their blanks; a run longer than a line breaks
// anywhere, and where the text holds a run longer than kLongRun every line breaks anywhere, as in
// the Qt box: looking for a word boundary in such a text costs more than it is worth. A surrogate
// pair is one character and never split. Blanks at the end of a line may run past its width.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace controls {

// From this length on a message box's text is laid out by the box itself rather than by the
// toolkit's own text view, which lays out the whole text up front.
inline constexpr std::size_t kLongMessage = 10'000;
inline constexpr std::size_t kLongRun = 1'000;

// What ends a line of a message: LF or CR (CR LF is one break of two units).
constexpr bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r';
}

// The longest run of characters without a blank or a line break.
std::size_t LongestRun(std::u16string_view text);

// The position where each line starts, the first at 0; text ending in a line break has an empty
// last line. basicWidths holds the width of every UTF-16 unit (65536 of them), astralWidth that
// of a character beyond them. A line holds at least one character, however narrow lineWidth.
std::vector<std::size_t> BreakLines(std::u16string_view text, std::span<const int> basicWidths,
                                    int astralWidth, int lineWidth);

// Where the line from start to nextStart (the next line's start, or the text's end) ends, without
// its line break.
std::size_t LineEnd(std::u16string_view text, std::size_t start, std::size_t nextStart);

}  // namespace controls
