#pragma once
// Caret moves over a message of several lines, for a box that shows a message too long for the
// toolkit's own text view: as over a field's text (controls/LongText.h), but a line break (LF,
// CR or CR LF) is one step, and a word move stops at the end and the start of a line.

#include <cstddef>
#include <string_view>

namespace controls {

// Right and Left: one character, a surrogate pair or a line break.
std::size_t NextInMessage(std::u16string_view text, std::size_t position);
std::size_t PreviousInMessage(std::u16string_view text, std::size_t position);

// Ctrl+Right and Ctrl+Left: the start of the next word or the end of the line, and back; a line
// break counts as a word of its own.
std::size_t NextWordInMessage(std::u16string_view text, std::size_t position);
std::size_t PreviousWordInMessage(std::u16string_view text, std::size_t position);

}  // namespace controls
