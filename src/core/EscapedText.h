#pragma once
// Text from input, the command line or the environment made safe for one line on a terminal.

#include <string>
#include <string_view>

namespace rtl {

// Characters that a terminal acts on, that break or reorder the line, or that show as nothing
// become visible escapes: \xHH below U+0080, \uHHHH in the Basic Multilingual Plane, \UHHHHHHHH
// beyond it. Bytes that are not UTF-8 become \xHH, and a backslash becomes \\, so that every
// escaped text names exactly one original. The set escaped is the table in EscapedText.cpp.
std::string EscapeControls(std::string_view utf8);

// Whether EscapeControls escapes the code point.
bool NeedsEscape(char32_t cp);

}  // namespace rtl
