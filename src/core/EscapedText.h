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

// A Windows file name for one line on a terminal, read as Windows users read paths: a backslash
// stays one backslash. What EscapeControls escapes is written <U+HHHH> instead (a lone surrogate
// of the wide name, kept by rtl::ToWtf8, too), and '<' itself <U+003C>; Windows allows neither
// '<' nor '>' in a name, so every shown name still names exactly one original.
std::string EscapeWindowsName(std::string_view wtf8);

// Whether EscapeControls escapes the code point.
bool NeedsEscape(char32_t cp);

}  // namespace rtl
