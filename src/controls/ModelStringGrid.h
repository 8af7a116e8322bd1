#pragma once
// A string grid without a window: counts, column widths and the brush colour, over a pluggable
// cell storage.

#include <memory>
#include <vector>

#include "controls/CellStorage.h"
#include "controls/StringGrid.h"

namespace controls {

class ModelStringGrid final : public StringGrid {
 public:
  ModelStringGrid(std::unique_ptr<CellStorage> storage, int colCount, int rowCount,
                  int defaultColWidth);

  // Negative indices read empty; writing one raises "Grid index out of range".
  std::u16string Cell(int col, int row) const override;
  void AppendCell(int col, int row, std::u16string& out) const override;
  void SetCell(int col, int row, const std::u16string& text) override;

  int RowCount() const override { return rowCount_; }
  void SetRowCount(int value) override;
  int ColCount() const override { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int value) override;

  int ColWidth(int col) const override;
  void SetColWidth(int col, int width) override;
  int DefaultColWidth() const override { return defaultColWidth_; }
  // For a front end that rescales the grid to another DPI: columns added later take this width.
  void SetDefaultColWidth(int width) { defaultColWidth_ = width; }

  void SetBrushColor(std::uint32_t color) override { brushColor_ = color; }
  std::uint32_t BrushColor() const { return brushColor_; }

  CellStorage& Storage() { return *storage_; }
  const CellStorage& Storage() const { return *storage_; }

 private:
  void CheckColumn(int col) const;

  std::unique_ptr<CellStorage> storage_;
  int rowCount_;
  std::vector<int> colWidths_;
  int defaultColWidth_;
  std::uint32_t brushColor_ = 0;
};

}  // namespace controls
