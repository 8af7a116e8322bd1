/*
 * Keeps a table view in step with a separate cell store. Reads are answered from the store alone;
 * a write changes the store, then notifies the model or resizes the header. A change of row or
 * column count is instead bracketed by the model's begin and end calls.
 */
#include "qt/QtStringGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "qt/ResultGridPainting.h"
#include "qt/ResultTableModel.h"

namespace qtui {

// A ratio of zero or less counts as 1, because ShowColumnWidths divides by it.
QtStringGrid::QtStringGrid(controls::StringGrid& store, QTableView& view, double devicePixelRatio)
    : store_(store),
      view_(view),
      devicePixelRatio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      model_(new ResultTableModel(store, this)) {
  PaintResultGrid(view_, kRowHeight);
  view_.setModel(model_);
  view_.horizontalHeader()->setVisible(true);
  QHeaderView& rows = *view_.verticalHeader();
  rows.setVisible(false);
  rows.setMinimumSectionSize(0);
  rows.setSectionResizeMode(QHeaderView::Fixed);
  rows.setDefaultSectionSize(kRowHeight);
  view_.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_.setFocusPolicy(Qt::StrongFocus);
  // Comes after setModel: the header has sections only for the model's columns, and resizing a
  // missing one does nothing.
  ShowColumnWidths();
}

std::u16string QtStringGrid::Cell(int col, int row) const {
  return store_.Cell(col, row);
}

void QtStringGrid::SetCell(int col, int row, const std::u16string& text) {
  store_.SetCell(col, row, text);
  // Told after the store has changed, since the model reads the cell from there.
  model_->CellChanged(col, row);
}

int QtStringGrid::RowCount() const {
  return store_.RowCount();
}

void QtStringGrid::SetRowCount(int value) {
  const int oldCount = store_.RowCount();
  // SetRowCount(0) on 5 rows announces 5 to 1. The store gets the raw value and must arrive at the
  // same count.
  const int newCount = std::max(value, 1);
  if (newCount == oldCount) {
    return;
  }
  model_->BeginRowCountChange(oldCount, newCount);
  store_.SetRowCount(value);
  model_->EndRowCountChange(oldCount, newCount);
  if (newCount > oldCount) {
    // Ours keeps the newest result in view; the list itself still takes no input.
    view_.scrollToBottom();
  }
}

int QtStringGrid::ColCount() const {
  return store_.ColCount();
}

void QtStringGrid::SetColCount(int value) {
  const int oldCount = store_.ColCount();
  const int newCount = std::max(value, 1);
  if (newCount == oldCount) {
    return;
  }
  model_->BeginColCountChange(oldCount, newCount);
  store_.SetColCount(value);
  model_->EndColCountChange(oldCount, newCount);
  ShowColumnWidths();
}

int QtStringGrid::ColWidth(int col) const {
  return store_.ColWidth(col);
}

void QtStringGrid::SetColWidth(int col, int width) {
  store_.SetColWidth(col, width);
  ShowColumnWidths();
}

int QtStringGrid::DefaultColWidth() const {
  return store_.DefaultColWidth();
}

void QtStringGrid::SetBrushColor(std::uint32_t color) {
  store_.SetBrushColor(color);
}

void QtStringGrid::ShowColumnWidths() {
  QHeaderView& columns = *view_.horizontalHeader();
  const int count = store_.ColCount();
  for (int col = 0; col < count; ++col) {
    // A width of 101 at ratio 1.5 shows as 67; the rounded value is not written back to the store.
    const int logical = static_cast<int>(std::lround(store_.ColWidth(col) / devicePixelRatio_));
    if (columns.sectionSize(col) != logical) {
      columns.resizeSection(col, logical);
    }
  }
}

}  // namespace qtui
