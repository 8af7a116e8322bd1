#pragma once
// Shows the result list's row 0 above the other rows, drawn as the selected row across every
// column, so the column titles stay in view however far the list scrolls.

#include <QHeaderView>

namespace qtui {

class HeaderRowView final : public QHeaderView {
 public:
  HeaderRowView(int rowHeight, QWidget* parent);

  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  int rowHeight_;
};

}  // namespace qtui
