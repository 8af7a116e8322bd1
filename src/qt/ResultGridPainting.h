#pragma once
// How the result list is drawn. Every cell's text, in the header row and in the rows below it,
// is drawn by one routine at the same place, so that the columns line up; texts are clipped
// rather than shortened with an ellipsis. Row 0 is shown above the other rows, drawn as the
// selected row across every column, so the column titles stay in view however far the list
// scrolls.

class QTableView;

namespace qtui {

// Gives the view the header that shows row 0 and the delegate that draws the cells; the view
// owns both. Call it before the view gets its model.
void PaintResultGrid(QTableView& view, int rowHeight);

}  // namespace qtui
