#pragma once
// What a one-line entry field keeps of a pasted or dropped text: what stands before its first
// line break (CR or LF). A value copied from a spreadsheet cell or a terminal carries one. Every
// backend's paste applies it, so the rule is written once here.

#include <string_view>

namespace controls {

// A view into text.
std::u16string_view PastedText(std::u16string_view text);

}  // namespace controls
