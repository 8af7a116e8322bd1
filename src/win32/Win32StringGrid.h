#pragma once
// The result list: the cells, counts and widths stay in the logic's own store, and a window of
// the program's own class draws them in the dark style: left-aligned texts, one-pixel grid
// lines, row 0 (the header, which nothing moves) in the selection colour across all its
// columns, and scroll bars where the cells do not fit. The rows below the header scroll under it:
// when rows are added, the newest comes into view. The grid is disabled, so it takes no input;
// it only shows.

#include <windows.h>

#include "controls/ModelStringGrid.h"
#include "win32/OwnedHandle.h"

namespace win32ui {

class Win32StringGrid final : public controls::StringGrid {
 public:
  // The default column width and the row height are device pixels at the window's DPI.
  // The window text is the accessible name, which screen readers name the list by.
  Win32StringGrid(HWND parent, int id, std::u16string_view accessibleName, int defaultColWidth,
                  int rowHeight);
  Win32StringGrid(const Win32StringGrid&) = delete;
  Win32StringGrid& operator=(const Win32StringGrid&) = delete;

  std::u16string Cell(int col, int row) const override;
  void AppendCell(int col, int row, std::u16string& out) const override;
  void SetCell(int col, int row, const std::u16string& text) override;
  int RowCount() const override;
  void SetRowCount(int value) override;
  int ColCount() const override;
  void SetColCount(int value) override;
  int ColWidth(int col) const override;
  void SetColWidth(int col, int width) override;
  int DefaultColWidth() const override;
  void SetBrushColor(std::uint32_t color) override;

  HWND Handle() const { return window_.Get(); }
  int RowHeight() const { return rowHeight_; }
  // A move to another DPI: every column width, the default width and the row height in force
  // are scaled by to / from.
  void Rescale(int to, int from);
  // The first row shown under the header, and how many rows below the header fit whole.
  int TopRow() const { return topRow_; }
  int VisibleRowCount() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Where the cells fit and which scroll bars the grid needs.
  struct View {
    RECT inside;  // within the border
    int width;    // of the cells' part, without scroll bars
    int height;
    bool vertical;
    bool horizontal;
  };
  View Measure() const;
  int ContentWidth() const;
  // Keeps TopRow within the rows there are.
  void ClampTopRow();
  void Paint(HDC dc) const;
  void PaintScrollBars(HDC dc, const View& view, int contentWidth) const;
  void Redraw() const;

  controls::ModelStringGrid store_;
  int rowHeight_;
  int topRow_ = 1;
  HFONT font_ = nullptr;  // the window's, set with WM_SETFONT
  WindowHandle window_;
};

}  // namespace win32ui
