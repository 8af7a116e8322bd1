#pragma once
// The result list as text for other programs: cells separated by TAB, lines by CR LF, no line
// break after the last line, cell texts exactly as stored.

#include <string>

#include "controls/StringGrid.h"

namespace form {

inline constexpr char16_t kExportCellSeparator[] = u"\t";
inline constexpr char16_t kExportLineSeparator[] = u"\r\n";

// Appends the cells of one row, columns 0 to ColCount - 1, without a line separator.
void AppendExportLine(std::u16string& out, const controls::StringGrid& grid, int row);

// Every row from 0 to RowCount - 1.
std::u16string BuildExportText(const controls::StringGrid& grid);

}  // namespace form
