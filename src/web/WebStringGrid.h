#pragma once
// The result list on an HTML table: the model grid keeps the cells, counts and widths; the table
// shows the rows and columns the counts hold, and brings a newly written last row into view.

#include <cstdint>
#include <string>

#include "controls/ModelStringGrid.h"
#include "controls/StringGrid.h"

namespace web {

class WebStringGrid final : public controls::StringGrid {
 public:
  explicit WebStringGrid(int id);
  WebStringGrid(const WebStringGrid&) = delete;
  WebStringGrid& operator=(const WebStringGrid&) = delete;

  std::u16string Cell(int col, int row) const override { return model_.Cell(col, row); }
  void AppendCell(int col, int row, std::u16string& out) const override {
    model_.AppendCell(col, row, out);
  }
  void SetCell(int col, int row, const std::u16string& text) override;

  int RowCount() const override { return model_.RowCount(); }
  void SetRowCount(int value) override;
  int ColCount() const override { return model_.ColCount(); }
  void SetColCount(int value) override;

  int ColWidth(int col) const override { return model_.ColWidth(col); }
  void SetColWidth(int col, int width) override;
  int DefaultColWidth() const override { return model_.DefaultColWidth(); }

  // The table is drawn with the dark palette whatever the logic paints with.
  void SetBrushColor(std::uint32_t color) override { model_.SetBrushColor(color); }

 private:
  // Shows the kept cells of rows [firstRow, RowCount) and columns [firstCol, ColCount).
  void ShowKeptCells(int firstCol, int firstRow) const;

  int id_;
  controls::ModelStringGrid model_;
};

}  // namespace web
