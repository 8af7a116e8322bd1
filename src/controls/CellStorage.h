#pragma once
// Where a string grid keeps its cell texts. The grid owns the counts and widths; the storage only
// maps (column, row) to text, so a front end can keep every row, forget emitted ones, or show
// them through a view of its own.

#include <string>
#include <string_view>

namespace controls {

class CellStorage {
 public:
  virtual ~CellStorage() = default;

  // Indices are never negative. A never-written cell reads empty.
  virtual std::u16string Cell(int col, int row) const = 0;
  // Appends the cell's text to out, without the copy that Cell makes.
  virtual void AppendCell(int col, int row, std::u16string& out) const { out += Cell(col, row); }
  virtual void SetCell(int col, int row, std::u16string_view text) = 0;
};

}  // namespace controls
