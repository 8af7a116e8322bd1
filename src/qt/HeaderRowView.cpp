/*
 * Draws a horizontal table header in the selection colours, at a height fixed when it is built.
 * The constructor switches off clicking, moving, highlighting and resizing by the user; Qt then
 * calls paintSection section by section, which fills the background, rules the right and bottom
 * edges and takes the text from the model.
 */
#include "qt/HeaderRowView.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "qt/CellText.h"

namespace qtui {

HeaderRowView::HeaderRowView(int rowHeight, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), rowHeight_(rowHeight) {
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
  setSortIndicatorShown(false);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setMinimumSectionSize(0);
  setSectionResizeMode(QHeaderView::Fixed);
  setFixedHeight(rowHeight_);
}

QSize HeaderRowView::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(rowHeight_);
  return size;
}

void HeaderRowView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  // The selected row looks the same whether or not the list is enabled.
  const QPalette& colours = palette();
  painter->save();
  painter->fillRect(rect, colours.brush(QPalette::Active, QPalette::Highlight));

  QColor lineColour = colours.color(QPalette::Active, QPalette::Mid);
  // The lines take the colour the table's style gives its grid; Mid serves only when the parent is
  // no table.
  if (const auto* table = qobject_cast<const QTableView*>(parentWidget())) {
    QStyleOptionViewItem option;
    option.initFrom(table);
    lineColour = QColor::fromRgba(static_cast<QRgb>(
        table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)));
  }
  painter->setPen(lineColour);
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());

  const QString text =
      model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  // The right and bottom pixels belong to the lines, so a section 100 by 20 leaves 99 by 19 for
  // text.
  DrawCellText(*painter, rect.adjusted(0, 0, -1, -1), text,
               colours.color(QPalette::Active, QPalette::HighlightedText));
  painter->restore();
}

}  // namespace qtui
