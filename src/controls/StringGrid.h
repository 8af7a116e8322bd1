#pragma once
// The result list as the logic sees it: cell texts by column and row, independent of the counts.

#include <cstdint>
#include <string>

namespace controls {

class StringGrid {
 public:
  virtual ~StringGrid() = default;

  // A never-written cell reads empty. Cells are kept whatever the counts are.
  virtual std::u16string Cell(int col, int row) const = 0;
  // Appends the cell's text to out, without the copy that Cell makes.
  virtual void AppendCell(int col, int row, std::u16string& out) const { out += Cell(col, row); }
  virtual void SetCell(int col, int row, const std::u16string& text) = 0;

  // Counts below 1 are taken as 1; writing the present count does nothing.
  virtual int RowCount() const = 0;
  virtual void SetRowCount(int value) = 0;
  virtual int ColCount() const = 0;
  virtual void SetColCount(int value) = 0;

  // Raises rtl::EInvalidGridOperation "Grid index out of range" for a column at or beyond
  // ColCount. A column that ColCount adds gets DefaultColWidth.
  virtual int ColWidth(int col) const = 0;
  virtual void SetColWidth(int col, int width) = 0;
  virtual int DefaultColWidth() const = 0;

  // The fill colour of the grid's drawing surface (red in the low byte); assigning paints nothing.
  virtual void SetBrushColor(std::uint32_t color) = 0;
};

}  // namespace controls
