/*
 * Turns a grid into text row by row, with separators only between cells and between rows, so
 * nothing trails the last one and a grid without rows gives an empty string.
 */
#include "form/ExportText.h"

namespace form {

void AppendExportLine(std::u16string& out, const controls::StringGrid& grid, int row) {
  const int cols = grid.ColCount();
  for (int col = 0; col < cols; ++col) {
    grid.AppendCell(col, row, out);
    if (col != cols - 1) {
      out += kExportCellSeparator;
    }
  }
}

std::u16string BuildExportText(const controls::StringGrid& grid) {
  std::u16string text;
  const int rows = grid.RowCount();
  for (int row = 0; row < rows; ++row) {
    AppendExportLine(text, grid, row);
    if (row != rows - 1) {
      text += kExportLineSeparator;
    }
  }
  return text;
}

}  // namespace form
