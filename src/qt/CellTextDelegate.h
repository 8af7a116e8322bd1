#pragma once
// Draws the result list's cells: the style paints each cell's background, the text goes where
// the header row puts its own, clipped rather than shortened with an ellipsis.

#include <QStyledItemDelegate>

namespace qtui {

class CellTextDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace qtui
