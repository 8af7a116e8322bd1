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
  windowClass.lpfnWndProc = DefWindowProcW;
  // A second window of the class finds it registered already, which is fine.
  RegisterClassExW(&windowClass);
}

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
  store_.SetRowCount(value);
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
  Redraw();
}

void Win32StringGrid::Redraw() const {
  InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT CALLBACK Win32StringGrid::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = reinterpret_cast<Win32StringGrid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_SETFONT:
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

void Win32StringGrid::Paint() const {
  DeviceContext dc(Handle(), DeviceContext::Kind::Paint);
  RECT client{};
  GetClientRect(Handle(), &client);
  Fill(dc.Get(), client, palette::kBase);
  if (font_ != nullptr) {
    dc.Select(font_);
  }
  SetBkMode(dc.Get(), TRANSPARENT);

  // Inside the one-pixel border.
  const RECT inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  const HRGN clip = CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom);
  SelectClipRgn(dc.Get(), clip);
  DeleteObject(clip);

  int contentWidth = 0;
  for (int col = 0; col < store_.ColCount(); ++col) {
    contentWidth += store_.ColWidth(col) + kLineWidth;
  }
  const int rows = store_.RowCount();
  const int pitch = rowHeight_ + kLineWidth;
  const long long contentHeight = static_cast<long long>(rows) * pitch;

  std::u16string text;
  for (int row = 0; row < rows; ++row) {
    const int top = inside.top + row * pitch;
    if (top >= inside.bottom) {
      break;  // rows below the visible part are not drawn
    }
    const bool selected = row == 0;
    int left = inside.left;
    for (int col = 0; col < store_.ColCount() && left < inside.right; ++col) {
      const int width = store_.ColWidth(col);
      const RECT cell{left, top, left + width, top + rowHeight_};
      if (selected) {
        Fill(dc.Get(), cell, palette::kHighlight);
      }
      text.clear();
      store_.AppendCell(col, row, text);
      if (!text.empty()) {
        SetTextColor(dc.Get(),
                     palette::ToColorRef(selected ? palette::kHighlightedText : palette::kText));
        RECT textRect{cell.left + kTextIndent, cell.top, cell.right - 1, cell.bottom};
        const std::wstring wide = ToWide(text);
        DrawTextW(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &textRect,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      const RECT verticalLine{cell.right, top, cell.right + kLineWidth, top + pitch};
      Fill(dc.Get(), verticalLine, palette::kFrame);
      left = cell.right + kLineWidth;
    }
    const RECT horizontalLine{inside.left, top + rowHeight_,
                              std::min<LONG>(inside.left + contentWidth, inside.right),
                              top + pitch};
    Fill(dc.Get(), horizontalLine, palette::kFrame);
  }
  PaintScrollBars(dc.Get(), inside, contentWidth,
                  static_cast<int>(std::min<long long>(contentHeight, 1 << 30)));
  SelectClipRgn(dc.Get(), nullptr);
  // The border: the style's frame colour.
  const BrushHandle frame(CreateSolidBrush(palette::ToColorRef(palette::kFrame)));
  FrameRect(dc.Get(), &client, frame.Get());
}

void Win32StringGrid::PaintScrollBars(HDC dc, const RECT& inside, int contentWidth,
                                      int contentHeight) const {
  // Drawn in the dark style; the grid never scrolls (it takes no input), so each thumb rests at
  // the start and shows how much of the list is in view.
  const UINT dpi = GetDpiForWindow(Handle());
  const int thickness = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
  const int width = inside.right - inside.left;
  const int height = inside.bottom - inside.top;
  bool vertical = contentHeight > height;
  bool horizontal = contentWidth > width - (vertical ? thickness : 0);
  vertical = vertical || contentHeight > height - (horizontal ? thickness : 0);
  const int viewWidth = width - (vertical ? thickness : 0);
  const int viewHeight = height - (horizontal ? thickness : 0);
  if (vertical) {
    const RECT track{inside.right - thickness, inside.top, inside.right, inside.top + viewHeight};
    Fill(dc, track, palette::kWindow);
    const int thumb = std::max(thickness, static_cast<int>(static_cast<long long>(viewHeight) *
                                                           viewHeight / contentHeight));
    const RECT thumbRect{track.left + 3, track.top + 2, track.right - 3,
                         track.top + std::min(thumb, viewHeight) - 2};
    Fill(dc, thumbRect, palette::kScrollThumb);
  }
  if (horizontal) {
    const RECT track{inside.left, inside.bottom - thickness, inside.left + viewWidth,
                     inside.bottom};
    Fill(dc, track, palette::kWindow);
    const int thumb = std::max(
        thickness, static_cast<int>(static_cast<long long>(viewWidth) * viewWidth / contentWidth));
    const RECT thumbRect{track.left + 2, track.top + 3, track.left + std::min(thumb, viewWidth) - 2,
                         track.bottom - 3};
    Fill(dc, thumbRect, palette::kScrollThumb);
  }
  if (vertical && horizontal) {
    const RECT corner{inside.right - thickness, inside.bottom - thickness, inside.right,
                      inside.bottom};
    Fill(dc, corner, palette::kWindow);
  }
}

}  // namespace win32ui
