#pragma once
// Text from outside the program (pasted input, the executable's file name) as a message box or a
// caption shows it: nothing in it may break the line, hide itself or reorder the program's own
// words around it.

#include <string>
#include <string_view>

namespace rtl {

// Characters that would break the line, reorder the text or show as nothing become visible
// escapes, \xHH below U+0080, \uHHHH in the Basic Multilingual Plane and \UHHHHHHHH beyond:
// the set terminal lines escape (rtl::NeedsEscape) and lone surrogates. The zero-width joiners
// pass: scripts and emoji need them to be written at all.
std::u16string VisibleControls(std::u16string_view text);
void AppendVisibleControls(std::u16string& out, std::u16string_view text);

// Quoted input as a message shows it: its controls made visible and, where it holds a character
// from U+0590 on (where the right-to-left scripts begin), the whole isolated between U+2068 (first
// strong isolate) and U+2069 (pop directional isolate), so that right-to-left letters in it cannot
// move the words around it. Below U+0590 every character runs left to right or takes the
// direction around it, so there the marks would change nothing but the copied text.
std::u16string IsolatedQuote(std::u16string_view text);
void AppendIsolatedQuote(std::u16string& out, std::u16string_view text);
// Whether IsolatedQuote would give the text back unchanged.
bool ShowsAsItIs(std::u16string_view text);

}  // namespace rtl
