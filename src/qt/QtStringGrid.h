#pragma once
// The result list backed by a QTableView: the grid's cells stay in the logic's own store, and the
// view reads them through a table model. Widths are device pixels, as the logic sets them; the
// view lays them out in Qt's logical pixels.

#include <QObject>

#include "controls/FormDefinition.h"
#include "controls/StringGrid.h"

class QTableView;

namespace qtui {

class ResultTableModel;

class QtStringGrid final : public QObject, public controls::StringGrid {
 public:
  // The store keeps the cells, counts and widths; the view shows them at the device pixel ratio.
  QtStringGrid(controls::StringGrid& store, QTableView& view, double devicePixelRatio);

  std::u16string Cell(int col, int row) const override;
  void SetCell(int col, int row, const std::u16string& text) override;
  int RowCount() const override;
  void SetRowCount(int value) override;
  int ColCount() const override;
  void SetColCount(int value) override;
  int ColWidth(int col) const override;
  void SetColWidth(int col, int width) override;
  int DefaultColWidth() const override;
  void SetBrushColor(std::uint32_t color) override;

  QTableView& View() const { return view_; }
  // The row height of the definition, in logical pixels.
  static constexpr int kRowHeight = controls::kForm1.window.grid.defaultRowHeight;

 private:
  void ShowColumnWidths();

  controls::StringGrid& store_;
  QTableView& view_;
  double devicePixelRatio_;
  ResultTableModel* model_;
};

}  // namespace qtui
