/*
 * Keeps the cells in a model grid and mirrors them onto the page's table. A change goes to the
 * model first, and the page then gets the counts and widths the model reports, so both agree even
 * where the model adjusts a value. When a count grows, ShowKeptCells fills the new area from the
 * model.
 */
#include "web/WebStringGrid.h"

#include <memory>

#include "controls/ChunkedCellStorage.h"
#include "controls/FormDefinition.h"
#include "web/PageBridge.h"

namespace web {

WebStringGrid::WebStringGrid(int id)
    : id_(id),
      model_(std::make_unique<controls::ChunkedCellStorage>(),
             controls::kForm1.window.grid.colCount, controls::kForm1.window.grid.rowCount,
             controls::kForm1.window.grid.defaultColWidth) {
  page::SetGridColCount(id_, model_.ColCount());
  for (int col = 0; col < model_.ColCount(); ++col) {
    page::SetGridColWidth(id_, col, model_.ColWidth(col));
  }
  page::SetGridRowHeight(id_, controls::kForm1.window.grid.defaultRowHeight);
  page::SetGridRowCount(id_, model_.RowCount());
}

void WebStringGrid::SetCell(int col, int row, const std::u16string& text) {
  model_.SetCell(col, row, text);
  // A cell outside the counts goes to the model only: with 3 columns, column 3 is not sent to the
  // page.
  if (col < model_.ColCount() && row < model_.RowCount()) {
    page::SetGridCell(id_, col, row, text);
  }
}

void WebStringGrid::SetRowCount(int value) {
  const int before = model_.RowCount();
  model_.SetRowCount(value);
  if (model_.RowCount() == before) {
    return;
  }
  page::SetGridRowCount(id_, model_.RowCount());
  // Going from 2 rows to 5 shows rows 2 to 4; after shrinking, the start lies past the end and
  // nothing is sent.
  ShowKeptCells(0, before);
}

void WebStringGrid::SetColCount(int value) {
  const int before = model_.ColCount();
  model_.SetColCount(value);
  if (model_.ColCount() == before) {
    return;
  }
  page::SetGridColCount(id_, model_.ColCount());
  for (int col = before; col < model_.ColCount(); ++col) {
    page::SetGridColWidth(id_, col, model_.ColWidth(col));
  }
  ShowKeptCells(before, 0);
}

void WebStringGrid::SetColWidth(int col, int width) {
  model_.SetColWidth(col, width);
  page::SetGridColWidth(id_, col, model_.ColWidth(col));
}

void WebStringGrid::ShowKeptCells(int firstCol, int firstRow) const {
  std::u16string text;
  for (int row = firstRow; row < model_.RowCount(); ++row) {
    for (int col = firstCol; col < model_.ColCount(); ++col) {
      // AppendCell adds to the string, so the previous cell's text must go first.
      text.clear();
      model_.AppendCell(col, row, text);
      if (!text.empty()) {
        page::SetGridCell(id_, col, row, text);
      }
    }
  }
}

}  // namespace web
