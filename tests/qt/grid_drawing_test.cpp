// How the result list draws its cells, measured on the window's own pixels. Runs once per scale
// (see CMakeLists.txt): the columns must line up at every one.

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The first device-pixel column of the cell (a logical rectangle of the list without its grid
// lines) where the text's ink starts, or -1. A column counts once a pixel in it is at least
// half-way from the cell's background to the text, so faint antialiasing at a different
// contrast does not decide.
int FirstInkColumn(const QImage& image, const QRect& cell, double ratio) {
  const int left = static_cast<int>(std::lround(cell.left() * ratio));
  const int top = static_cast<int>(std::lround(cell.top() * ratio)) + 1;
  const int right = static_cast<int>(std::lround((cell.right() + 1) * ratio)) - 1;
  const int bottom = static_cast<int>(std::lround((cell.bottom() + 1) * ratio)) - 1;
  const QRgb background = image.pixel(left + 1, top);
  int strongest = 0;
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      strongest = std::max(strongest, ColourDistance(image.pixel(x, y), background));
    }
  }
  if (strongest < 120) {
    return -1;  // no text
  }
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (2 * ColourDistance(image.pixel(x, y), background) >= strongest) {
        return x - left;
      }
    }
  }
  return -1;
}

class GridDrawingTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(GridDrawingTest, RowTextsStartAtTheHeaderRowsIndent) {
  QTableView& view = *Form().ResultGrid;
  const QHeaderView& header = *view.horizontalHeader();
  // The same texts in the header row and a row below it: the same glyphs, so the same ink.
  qtui::QtStringGrid& grid = Window().ResultGrid();
  const int columns = grid.ColCount();
  for (int col = 0; col < columns; ++col) {
    grid.SetCell(col, 1, grid.Cell(col, 0));
  }
  const double ratio = view.devicePixelRatioF();
  const QImage image = view.grab().toImage();
  ASSERT_EQ(image.width(), static_cast<int>(std::lround(view.width() * ratio)));

  for (int col = 0; col < columns; ++col) {
    SCOPED_TRACE(testing::Message() << "column " << col << " at scale " << ratio);
    if (grid.Cell(col, 0).empty()) {
      continue;
    }
    const QRect headerCell(header.geometry().x() + header.sectionViewportPosition(col),
                           header.geometry().y(), header.sectionSize(col) - 1, header.height() - 1);
    const QRect rowCell = view.visualRect(view.model()->index(0, col))
                              .translated(view.viewport()->geometry().topLeft());
    ASSERT_EQ(headerCell.x(), rowCell.x());
    const int headerInk = FirstInkColumn(image, headerCell, ratio);
    const int rowInk = FirstInkColumn(image, rowCell, ratio);
    EXPECT_EQ(rowInk, headerInk);
    // 5 pixels right of a one-pixel margin, scaled; the glyph's own side bearing comes on top.
    EXPECT_GE(headerInk, std::lround(6 * ratio) - 1);
    EXPECT_LE(headerInk, std::lround(6 * ratio) + std::lround(2 * ratio));
  }
}

}  // namespace
}  // namespace ui_test
