#pragma once
// Which decimal separators the programs accept, from the command line, the locale or the regional
// settings alike: one character that cannot be confused with the export's line format (a TAB
// adds a cell, a line break a row) or with the other parts of a number text, in any script.

#include <optional>
#include <string>
#include <string_view>

#include "core/FormatSettings.h"

namespace rtl {

// Why separator cannot be the decimal separator; empty when it can. Not one UTF-16 unit (none, a
// surrogate pair, several characters), or a digit, sign, 'e', blank, control or invisible
// character of any script (the table in RefusedSeparators.cpp). The text may quote the separator
// as it is: escape it for a terminal.
std::string SeparatorProblem(std::u16string_view separator);

// The settings with separator as the decimal separator; nullopt when SeparatorProblem refuses it.
std::optional<TFormatSettings> FormatSettingsWith(std::u16string_view separator);

}  // namespace rtl
