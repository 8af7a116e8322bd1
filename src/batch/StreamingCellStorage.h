#pragma once
// Cell storage for a result list that is printed as it grows: it keeps the header row and the
// row written last, and forgets a row as soon as a later one is written, so memory stays flat
// however many rows are recorded. A forgotten row reads empty.

#include <string>
#include <vector>

#include "controls/CellStorage.h"

namespace batch {

class StreamingCellStorage final : public controls::CellStorage {
 public:
  std::u16string Cell(int col, int row) const override;
  void AppendCell(int col, int row, std::u16string& out) const override;
  void SetCell(int col, int row, std::u16string_view text) override;

 private:
  // The stored text, or nullptr for a cell that reads empty.
  const std::u16string* Find(int col, int row) const;
  static void Store(std::vector<std::u16string>& cells, int col, std::u16string_view text);

  std::vector<std::u16string> header_;
  int latestRow_ = 0;  // 0: no row after the header yet
  std::vector<std::u16string> latest_;
};

}  // namespace batch
