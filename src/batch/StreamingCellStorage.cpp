/*
 * Keeps two rows of cell texts, row 0 and the row written last, and answers reads of other rows
 * with nullptr inside and empty text outside. SetCell picks the row and Store writes the cell,
 * growing the vector only when there is text to hold.
 */
#include "batch/StreamingCellStorage.h"

namespace batch {
namespace {

const std::u16string* At(const std::vector<std::u16string>& cells, int col) {
  return static_cast<std::size_t>(col) < cells.size() ? &cells[static_cast<std::size_t>(col)]
                                                      : nullptr;
}

}  // namespace

void StreamingCellStorage::Store(std::vector<std::u16string>& cells, int col,
                                 std::u16string_view text) {
  const auto index = static_cast<std::size_t>(col);
  if (index >= cells.size()) {
    // A cell past the end already reads empty.
    if (text.empty()) {
      return;
    }
    cells.resize(index + 1);
  }
  // Not a view of the cell itself: the texts come from the fields.
  cells[index].clear();
  cells[index].append(text);
}

const std::u16string* StreamingCellStorage::Find(int col, int row) const {
  if (row == 0) {
    return At(header_, col);
  }
  // The initial 0 cannot match here, as row 0 has returned above.
  if (row == latestRow_) {
    return At(latest_, col);
  }
  return nullptr;
}

std::u16string StreamingCellStorage::Cell(int col, int row) const {
  const std::u16string* text = Find(col, row);
  return text ? *text : std::u16string();
}

void StreamingCellStorage::AppendCell(int col, int row, std::u16string& out) const {
  if (const std::u16string* text = Find(col, row)) {
    out += *text;
  }
}

void StreamingCellStorage::SetCell(int col, int row, std::u16string_view text) {
  if (row == 0) {
    Store(header_, col, text);
    return;
  }
  // Any other row number, even a lower one, replaces the row held.
  if (row != latestRow_) {
    // Keeps the strings' buffers: the next row reuses them.
    for (std::u16string& cell : latest_) {
      cell.clear();
    }
    latestRow_ = row;
  }
  Store(latest_, col, text);
}

}  // namespace batch
