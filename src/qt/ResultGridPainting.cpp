#include "qt/ResultGridPainting.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qtui {
namespace {

constexpr int kInnerMargin = 1;
constexpr int kTextIndent = kInnerMargin + 5;

// Draws the text left-aligned 5 pixels right of a one-pixel inner margin, centred vertically and
// clipped to the cell. `cell` is the cell without its grid lines, in logical pixels (Qt scales).
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour) {
  painter.save();
  painter.setClipRect(cell, Qt::IntersectClip);
  painter.setPen(colour);
  painter.drawText(cell.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

// The rows below the header: the style paints each cell's background, the text goes where the
// header row puts its own.
class CellTextDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    DrawCellText(*painter, option.rect, text, option.palette.color(group, QPalette::Text));
  }
};

// Row 0, drawn as the selected row above the others.
class HeaderRowView final : public QHeaderView {
 public:
  HeaderRowView(int rowHeight, QWidget* parent)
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

  QSize sizeHint() const override {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(rowHeight_);
    return size;
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    // The selected row looks the same whether or not the list is enabled.
    const QPalette& colours = palette();
    painter->save();
    painter->fillRect(rect, colours.brush(QPalette::Active, QPalette::Highlight));

    QColor lineColour = colours.color(QPalette::Active, QPalette::Mid);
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
    DrawCellText(*painter, rect.adjusted(0, 0, -1, -1), text,
                 colours.color(QPalette::Active, QPalette::HighlightedText));
    painter->restore();
  }

 private:
  int rowHeight_;
};

}  // namespace

void PaintResultGrid(QTableView& view, int rowHeight) {
  view.setHorizontalHeader(new HeaderRowView(rowHeight, &view));
  view.setItemDelegate(new CellTextDelegate(&view));
}

}  // namespace qtui
