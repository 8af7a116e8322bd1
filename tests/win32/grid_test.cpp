// The result list as the window draws it: the header pinned at the top, and the newest row in
// view under it however many rows the calculations add.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "win32/DarkPalette.h"
#include "win32/Win32Driver.h"

namespace win32_test {
namespace {

// The grid's client area drawn into a bitmap of the program's own, as it paints it.
class Rendering {
 public:
  explicit Rendering(HWND grid) : dc_(CreateCompatibleDC(nullptr)) {
    RECT client{};
    GetClientRect(grid, &client);
    width_ = client.right;
    height_ = client.bottom;
    const HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  ~Rendering() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Rendering(const Rendering&) = delete;
  Rendering& operator=(const Rendering&) = delete;

  // 0xRRGGBB at a point.
  std::uint32_t Pixel(int x, int y) const {
    const COLORREF colour = GetPixel(dc_, x, y);
    return (GetRValue(colour) << 16U) | (GetGValue(colour) << 8U) | GetBValue(colour);
  }
  // Whether anything but the cell's background shows in the band of rows [top, bottom).
  bool HasInk(int left, int right, int top, int bottom) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (Pixel(x, y) != win32ui::palette::kBase) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

TEST(ResultGrid, TheNewestRowComesIntoViewUnderThePinnedHeader) {
  Win32Driver driver;
  win32ui::Win32StringGrid& grid = driver.Controls().ResultGrid();
  grid.SetRowCount(2);
  grid.SetCell(0, 0, u"Volts");
  const int pitch = grid.RowHeight() + 1;
  const int visible = grid.VisibleRowCount();
  ASSERT_GE(visible, 5) << "the list shows several rows at its designed size";
  for (int rows = 2; rows <= 3 * visible; ++rows) {
    SCOPED_TRACE(testing::Message() << rows << " rows");
    grid.SetRowCount(rows);
    const int newest = rows - 1;
    EXPECT_EQ(grid.TopRow(), std::max(1, rows - visible));
    EXPECT_LE(grid.TopRow(), newest);
    EXPECT_GT(grid.TopRow() + visible, newest);
  }

  // Drawn: the header at the top in the selection colour, the newest row's text in the last
  // band, and the row under the header is the top row, not row 1.
  const int rows = 3 * visible;
  grid.SetCell(0, rows - 1, u"8888");
  const Rendering picture(grid.Handle());
  const int textLeft = 8;
  const int textRight = std::min(grid.ColWidth(0), 40);
  EXPECT_EQ(picture.Pixel(grid.ColWidth(0) + grid.ColWidth(1) + 10, 1 + pitch / 2),
            win32ui::palette::kHighlight);
  const int newestTop = 1 + (1 + (rows - 1) - grid.TopRow()) * pitch;
  EXPECT_TRUE(picture.HasInk(textLeft, textRight, newestTop + 2, newestTop + pitch - 2))
      << "the newest row's text is not drawn";
  grid.SetCell(0, 1, u"8888");
  const Rendering again(grid.Handle());
  EXPECT_FALSE(again.HasInk(textLeft, textRight, 1 + pitch + 2, 1 + 2 * pitch - 2))
      << "row 1 is drawn under the header, out of turn";
}

TEST(ResultGrid, FewRowsStayAtTheTop) {
  Win32Driver driver;
  win32ui::Win32StringGrid& grid = driver.Controls().ResultGrid();
  grid.SetRowCount(2);
  grid.SetRowCount(40);
  ASSERT_GT(grid.TopRow(), 1);
  grid.SetRowCount(3);  // fewer rows: the top row follows them back
  EXPECT_EQ(grid.TopRow(), 1);
}

}  // namespace
}  // namespace win32_test
