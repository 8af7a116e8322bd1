/*
 * Paints a table of texts and its scroll bars out of a store that holds the cells, the counts and
 * the column widths. Setters that change what is shown write to the store and invalidate the
 * window; the next WM_PAINT reads the store again. Measure works out from the store and the client
 * size which bars are needed, and the visible row count, the limits of the top row and the
 * painting build on it. A change of the row count, the row height or the window's size therefore
 * has to be followed by ClampTopRow.
 */
#include "win32/Win32StringGrid.h"

#include <algorithm>
#include <memory>

#include "controls/ChunkedCellStorage.h"
#include "controls/FormDefinition.h"
#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/WideText.h"

namespace win32ui {

namespace {

constexpr wchar_t kClassName[] = L"KestrinResultGrid";
// Drawn to the right of each cell and below each row, so a row takes rowHeight_ + kLineWidth
// pixels and a column its width + kLineWidth.
constexpr int kLineWidth = 1;
// The text's distance from the cell's left edge, inside its one-pixel margin.
constexpr int kTextIndent = 1 + 5;

void RegisterGridClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpszClassName = kClassName;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  // Messages sent during CreateWindowExW, before an object is attached, get the default handling;
  // the constructor puts WindowProc in place afterwards.
  windowClass.lpfnWndProc = DefWindowProcW;
  // A second window of the class finds it registered already, which is fine.
  RegisterClassExW(&windowClass);
}

// FillRect leaves out the right and bottom edges, so rectangles that share an edge coordinate meet
// without overlapping.
void Fill(HDC dc, const RECT& rect, std::uint32_t rgb) {
  const BrushHandle brush(CreateSolidBrush(palette::ToColorRef(rgb)));
  FillRect(dc, &rect, brush.Get());
}

}  // namespace

Win32StringGrid::Win32StringGrid(HWND parent, int id, std::u16string_view accessibleName,
                                 int defaultColWidth, int rowHeight)
    : store_(std::make_unique<controls::ChunkedCellStorage>(),
             controls::kForm1.window.grid.colCount, controls::kForm1.window.grid.rowCount,
             defaultColWidth),
      rowHeight_(rowHeight) {
  RegisterGridClass();
  window_.Reset(CreateWindowExW(0, kClassName, ToWide(accessibleName).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr));
  // The object pointer goes in before the procedure that reads it. The window starts with size
  // zero, so a later sizing arrives as WM_SIZE and clamps the top row for the real height.
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
}

std::u16string Win32StringGrid::Cell(int col, int row) const {
  return store_.Cell(col, row);
}

void Win32StringGrid::AppendCell(int col, int row, std::u16string& out) const {
  store_.AppendCell(col, row, out);
}

void Win32StringGrid::SetCell(int col, int row, const std::u16string& text) {
  store_.SetCell(col, row, text);
  Redraw();
}

int Win32StringGrid::RowCount() const {
  return store_.RowCount();
}

void Win32StringGrid::SetRowCount(int value) {
  const int before = store_.RowCount();
  store_.SetRowCount(value);
  // With 50 rows and 9 visible, the top row is set to 50 and the clamp brings it down to 41, which
  // shows rows 41 to 49. Without growth the position stays, unless it is now out of range.
  if (store_.RowCount() > before) {
    topRow_ = store_.RowCount();  // the newest row in view, as low as it goes
  }
  ClampTopRow();
  Redraw();
}

int Win32StringGrid::ColCount() const {
  return store_.ColCount();
}

void Win32StringGrid::SetColCount(int value) {
  store_.SetColCount(value);
  Redraw();
}

int Win32StringGrid::ColWidth(int col) const {
  return store_.ColWidth(col);
}

void Win32StringGrid::SetColWidth(int col, int width) {
  store_.SetColWidth(col, width);
  Redraw();
}

int Win32StringGrid::DefaultColWidth() const {
  return store_.DefaultColWidth();
}

void Win32StringGrid::SetBrushColor(std::uint32_t color) {
  store_.SetBrushColor(color);  // the drawing fills every cell itself, so nothing shows it
}

void Win32StringGrid::Rescale(int to, int from) {
  rowHeight_ = controls::ScaleLength(rowHeight_, to, from);
  store_.SetDefaultColWidth(controls::ScaleLength(store_.DefaultColWidth(), to, from));
  for (int col = 0; col < store_.ColCount(); ++col) {
    store_.SetColWidth(col, controls::ScaleLength(store_.ColWidth(col), to, from));
  }
  // The row height, and the column widths through the horizontal bar, affect how many rows fit, so
  // the clamp waits until all are scaled.
  ClampTopRow();
  Redraw();
}

Win32StringGrid::View Win32StringGrid::Measure() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  View view{};
  view.inside = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  const int width = std::max<int>(0, view.inside.right - view.inside.left);
  const int height = std::max<int>(0, view.inside.bottom - view.inside.top);
  const int thickness = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(Handle()));
  // Widened before the multiplication, which could overflow an int for a large row count. The
  // header counts as a row here.
  const long long contentHeight =
      static_cast<long long>(store_.RowCount()) * (rowHeight_ + kLineWidth);
  const int contentWidth = ContentWidth();
  // Each bar takes room from the other direction. In a height of 100 with bars 17 thick, content
  // 90 high fits at first, but a horizontal bar leaves only 83 and so calls for the vertical one
  // too. The horizontal test needs no repeat: the second vertical test can change the result only
  // when the horizontal bar is already there.
  view.vertical = contentHeight > height;
  view.horizontal = contentWidth > width - (view.vertical ? thickness : 0);
  view.vertical = view.vertical || contentHeight > height - (view.horizontal ? thickness : 0);
  view.width = std::max(0, width - (view.vertical ? thickness : 0));
  view.height = std::max(0, height - (view.horizontal ? thickness : 0));
  return view;
}

int Win32StringGrid::ContentWidth() const {
  int width = 0;
  for (int col = 0; col < store_.ColCount(); ++col) {
    width += store_.ColWidth(col) + kLineWidth;
  }
  return width;
}

int Win32StringGrid::VisibleRowCount() const {
  const int pitch = rowHeight_ + kLineWidth;
  // The header takes one pitch: a height of 200 at a pitch of 20 gives 10 - 1 = 9. The result is 1
  // even where no row fits.
  return std::max(1, Measure().height / pitch - 1);
}

void Win32StringGrid::ClampTopRow() {
  // Rows below the header run from 1 to RowCount() - 1, so this top row puts the last one at the
  // bottom. The floor of 1 keeps the bounds of std::clamp in order when everything fits.
  const int lowest = std::max(1, store_.RowCount() - VisibleRowCount());
  topRow_ = std::clamp(topRow_, 1, lowest);
}

void Win32StringGrid::Redraw() const {
  // Only marks the window: Windows merges the marks until the next WM_PAINT, so a run of SetCell
  // calls need not paint once for each.
  InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT CALLBACK Win32StringGrid::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = reinterpret_cast<Win32StringGrid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Null once WM_NCDESTROY has detached the object.
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT: {
      const DeviceContext dc(window, DeviceContext::Kind::Paint);
      self->Paint(dc.Get());
      return 0;
    }
    case WM_PRINTCLIENT:
      self->Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SIZE:
      // A taller window fits more rows, so the old top row could leave a gap below the last one.
      // The class styles CS_HREDRAW and CS_VREDRAW already cause the repaint.
      self->ClampTopRow();
      break;
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_SETFONT:
      // The handle is kept but not owned: the font must outlive its use here.
      self->font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) {
        self->Redraw();
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(self->font_);
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32StringGrid::Paint(HDC dc) const {
  // The matching RestoreDC takes the font, colours and modes out again, which matters for
  // WM_PRINTCLIENT, where the DC belongs to the sender.
  const int saved = SaveDC(dc);
  RECT client{};
  GetClientRect(Handle(), &client);
  Fill(dc, client, palette::kBase);
  if (font_ != nullptr) {
    SelectObject(dc, font_);
  }
  SetBkMode(dc, TRANSPARENT);

  const View view = Measure();
  const RECT& inside = view.inside;
  // Keeps cells that run past the view off the border. The bars' strips lie inside this region, so
  // the bars have to be painted after the cells.
  const RegionHandle clip(CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom));
  SelectClipRgn(dc, clip.Get());  // the DC takes a copy

  const int contentWidth = ContentWidth();
  const int rows = store_.RowCount();
  const int pitch = rowHeight_ + kLineWidth;
  std::u16string text;
  // The header first, then the rows from the top row on, until the view is full.
  int top = inside.top;
  // With a top row of 41 the order is 0, 41, 42 and so on; a row that fits only in part is drawn
  // too.
  for (int row = 0; row < rows && top < inside.bottom; row = row == 0 ? topRow_ : row + 1) {
    const bool header = row == 0;
    int left = inside.left;
    for (int col = 0; col < store_.ColCount() && left < inside.right; ++col) {
      const int width = store_.ColWidth(col);
      const RECT cell{left, top, left + width, top + rowHeight_};
      if (header) {
        Fill(dc, cell, palette::kHighlight);
      }
      // AppendCell adds to the string, so the previous cell's text must go first.
      text.clear();
      store_.AppendCell(col, row, text);
      if (!text.empty()) {
        SetTextColor(dc, palette::ToColorRef(header ? palette::kHighlightedText : palette::kText));
        RECT textRect{cell.left + kTextIndent, cell.top, cell.right - 1, cell.bottom};
        const std::wstring wide = ToWide(text);
        // DT_NOPREFIX shows an ampersand as it stands, and DT_VCENTER works only together with
        // DT_SINGLELINE.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &textRect,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      const RECT verticalLine{cell.right, top, cell.right + kLineWidth, top + pitch};
      Fill(dc, verticalLine, palette::kFrame);
      left = cell.right + kLineWidth;
    }
    const RECT horizontalLine{inside.left, top + rowHeight_,
                              std::min<LONG>(inside.left + contentWidth, inside.right),
                              top + pitch};
    Fill(dc, horizontalLine, palette::kFrame);
    top += pitch;
  }
  PaintScrollBars(dc, view, contentWidth);
  // The border lies outside the clip region and would not appear while it is selected.
  SelectClipRgn(dc, nullptr);
  // The border: the style's frame colour.
  const BrushHandle frame(CreateSolidBrush(palette::ToColorRef(palette::kFrame)));
  FrameRect(dc, &client, frame.Get());
  RestoreDC(dc, saved);
}

void Win32StringGrid::PaintScrollBars(HDC dc, const View& view, int contentWidth) const {
  // Drawn in the dark style; the user cannot move them (the grid takes no input): each thumb
  // shows how much of the list is in view, the vertical one also where.
  const int thickness = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(Handle()));
  const RECT& inside = view.inside;
  if (view.vertical) {
    const RECT track{inside.right - thickness, inside.top, inside.right, inside.top + view.height};
    Fill(dc, track, palette::kWindow);
    const int shown = VisibleRowCount() + 1;  // the header included
    const int rows = std::max(shown, store_.RowCount());
    // With a height of 200, 10 rows shown and 50 in all, the thumb is 40 long; it never gets
    // shorter than the bar is thick. At the lowest top row, 41, hiddenAbove and hiddenMost are
    // both 40, so the offset is 160 and the thumb ends at the track's end.
    const int thumb =
        std::clamp(static_cast<int>(static_cast<long long>(view.height) * shown / rows), thickness,
                   std::max(thickness, view.height));
    const int hiddenAbove = topRow_ - 1;
    const int hiddenMost = std::max(1, rows - shown);
    const int offset = static_cast<int>(static_cast<long long>(view.height - thumb) *
                                        std::min(hiddenAbove, hiddenMost) / hiddenMost);
    const RECT thumbRect{track.left + 3, track.top + offset + 2, track.right - 3,
                         track.top + offset + thumb - 2};
    Fill(dc, thumbRect, palette::kScrollThumb);
  }
  if (view.horizontal) {
    const RECT track{inside.left, inside.bottom - thickness, inside.left + view.width,
                     inside.bottom};
    Fill(dc, track, palette::kWindow);
    // The visible share of the width: 300 of 600 pixels gives a thumb of 150. It stays at the
    // left, since columns are drawn from the first one on.
    const int thumb = std::max(thickness, static_cast<int>(static_cast<long long>(view.width) *
                                                           view.width / std::max(1, contentWidth)));
    const RECT thumbRect{track.left + 2, track.top + 3,
                         track.left + std::min(thumb, view.width) - 2, track.bottom - 3};
    Fill(dc, thumbRect, palette::kScrollThumb);
  }
  // Neither track reaches the square where the bars meet, and cells may have been painted there.
  if (view.vertical && view.horizontal) {
    const RECT corner{inside.right - thickness, inside.bottom - thickness, inside.right,
                      inside.bottom};
    Fill(dc, corner, palette::kWindow);
  }
}

}  // namespace win32ui
