#pragma once
// The rules of an entry field holding a text too long for its toolkit to lay out: from
// kLongText code units on, a field keeps the text itself and draws only the part around the
// caret, so it moves the caret, selects words and picks the part to draw itself. Every
// toolkit's field uses the same length, so a value behaves alike on every platform.

#include <cstddef>
#include <string_view>
#include <utility>

namespace controls {

inline constexpr std::size_t kLongText = 10'000;

// What separates words: space, tab and the ideographic space.
bool IsBlank(char16_t unit);

// The position after (before) the character at position: a surrogate pair is one character.
std::size_t NextCharacter(std::u16string_view text, std::size_t position);
std::size_t PreviousCharacter(std::u16string_view text, std::size_t position);

// Word moves (Ctrl+Right, Ctrl+Left): a word is a run of characters other than blanks; the move
// goes to the start of the next word, or of this or the previous one.
std::size_t NextWord(std::u16string_view text, std::size_t position);
std::size_t PreviousWord(std::u16string_view text, std::size_t position);
// What a double click at position selects: the word there, or the run of blanks.
std::pair<std::size_t, std::size_t> WordAround(std::u16string_view text, std::size_t position);

// The first position to draw so that the caret stays within span characters of it: unchanged
// while it is, so the text scrolls only as far as the caret needs.
std::size_t ShownFrom(std::size_t first, std::size_t caret, std::size_t span);

}  // namespace controls
