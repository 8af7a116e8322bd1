#pragma once
// How a result-list cell shows its text, the same in the header row and in the rows below it, so
// that the columns line up.

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace qtui {

// Draws the text left-aligned 5 pixels right of a one-pixel inner margin, centred vertically and
// clipped to the cell. `cell` is the cell without its grid lines, in logical pixels (Qt scales).
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour);

}  // namespace qtui
