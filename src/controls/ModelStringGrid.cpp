/*
 * Keeps the grid's counts and widths itself and leaves the cell texts to the CellStorage it owns.
 * The size of colWidths_ is the column count, so the two cannot disagree, and both counts stay at
 * 1 or more.
 */
#include "controls/ModelStringGrid.h"

#include <algorithm>

#include "core/Exceptions.h"

namespace controls {

ModelStringGrid::ModelStringGrid(std::unique_ptr<CellStorage> storage, int colCount, int rowCount,
                                 int defaultColWidth)
    : storage_(std::move(storage)),
      rowCount_(std::max(rowCount, 1)),
      colWidths_(static_cast<std::size_t>(std::max(colCount, 1)), defaultColWidth),
      defaultColWidth_(defaultColWidth) {}

// Only negative indices are caught here; a cell beyond the present counts still goes to the
// storage.
std::u16string ModelStringGrid::Cell(int col, int row) const {
  if (col < 0 || row < 0) {
    return {};
  }
  return storage_->Cell(col, row);
}

void ModelStringGrid::AppendCell(int col, int row, std::u16string& out) const {
  if (col >= 0 && row >= 0) {
    storage_->AppendCell(col, row, out);
  }
}

void ModelStringGrid::SetCell(int col, int row, const std::u16string& text) {
  if (col < 0 || row < 0) {
    throw rtl::EInvalidGridOperation(rtl::kGridIndexMessage);
  }
  storage_->SetCell(col, row, text);
}

// Changes only the count: the storage is not told, so this removes no cell texts. A value of 0 or
// less gives 1.
void ModelStringGrid::SetRowCount(int value) {
  rowCount_ = std::max(value, 1);
}

void ModelStringGrid::SetColCount(int value) {
  // Dropped columns lose their widths; columns added later start at the default again.
  colWidths_.resize(static_cast<std::size_t>(std::max(value, 1)), defaultColWidth_);
}

// Widths are checked against both ends, unlike cells, because the index goes straight into
// colWidths_: with 4 columns, 0 to 3 pass.
void ModelStringGrid::CheckColumn(int col) const {
  if (col < 0 || col >= ColCount()) {
    throw rtl::EInvalidGridOperation(rtl::kGridIndexMessage);
  }
}

int ModelStringGrid::ColWidth(int col) const {
  CheckColumn(col);
  return colWidths_[static_cast<std::size_t>(col)];
}

void ModelStringGrid::SetColWidth(int col, int width) {
  CheckColumn(col);
  colWidths_[static_cast<std::size_t>(col)] = width;
}

}  // namespace controls
