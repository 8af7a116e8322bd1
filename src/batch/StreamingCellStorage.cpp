#include "batch/StreamingCellStorage.h"

namespace batch {
namespace {

std::u16string Read(const std::vector<std::u16string>& cells, int col) {
  return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)]
                                                      : std::u16string();
}

}  // namespace

void StreamingCellStorage::Store(std::vector<std::u16string>& cells, int col,
                                 std::u16string_view text) {
  const auto index = static_cast<std::size_t>(col);
  if (index >= cells.size()) {
    if (text.empty())
      return;
    cells.resize(index + 1);
  }
  cells[index].assign(text);
}

std::u16string StreamingCellStorage::Cell(int col, int row) const {
  if (row == 0)
    return Read(header_, col);
  if (row == latestRow_)
    return Read(latest_, col);
  return {};
}

void StreamingCellStorage::SetCell(int col, int row, std::u16string_view text) {
  if (row == 0) {
    Store(header_, col, text);
    return;
  }
  if (row != latestRow_) {
    // Keeps the strings' buffers: the next row reuses them.
    for (std::u16string& cell : latest_)
      cell.clear();
    latestRow_ = row;
  }
  Store(latest_, col, text);
}

}  // namespace batch
