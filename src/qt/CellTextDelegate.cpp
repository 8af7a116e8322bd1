/*
 * Paints a cell in two passes: the style draws the item without its text, then DrawCellText puts
 * the text on top.
 */
#include "qt/CellTextDelegate.h"

#include <QApplication>
#include <QStyle>

#include "qt/CellText.h"

namespace qtui {

void CellTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // Taken before the copy is cleared; left in, the text would be drawn by the style as well.
  const QString text = cell.text;
  cell.text.clear();
  const QWidget* widget = option.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const QPalette::ColorGroup group =
      (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  DrawCellText(*painter, option.rect, text, option.palette.color(group, QPalette::Text));
}

}  // namespace qtui
