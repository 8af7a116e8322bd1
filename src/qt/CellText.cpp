/*
 * Paints one cell's text, changing the painter's clip and pen only between save and restore.
 */
#include "qt/CellText.h"

#include <QPainter>

namespace qtui {

namespace {

constexpr int kInnerMargin = 1;
constexpr int kTextIndent = kInnerMargin + 5;

}  // namespace

void DrawCellText(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour) {
  painter.save();
  // Narrows the caller's clip instead of replacing it.
  painter.setClipRect(cell, Qt::IntersectClip);
  painter.setPen(colour);
  painter.drawText(cell.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

}  // namespace qtui
