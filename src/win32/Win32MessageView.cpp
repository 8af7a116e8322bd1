/*
 * A child window that shows a long read-only message and lets it be scrolled, selected and copied.
 * One table of character widths serves line breaking, painting, hit testing and the caret, so
 * these agree on where a character stands. A new width runs Wrap, which rebuilds starts_, the
 * start of each shown line; the other methods find their lines through it. Mouse and keys are
 * turned into a Place, a position with its line, and go through Select, while scrolling goes
 * through ScrollTo. The line is kept beside the position because at a wrap one position is both
 * the end of a line and the start of the next.
 */
#include "win32/Win32MessageView.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <string>

#include "controls/LineBreaks.h"
#include "controls/LongText.h"
#include "controls/MessageMoves.h"
#include "core/Utf.h"
#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/Win32Clipboard.h"

namespace win32ui {

namespace {

constexpr wchar_t kClassName[] = L"KestrinMessageView";
constexpr int kWheelLines = 3;
// Wide reads the message's units as wchar_t in place, which needs both types to be of one size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The units of the character at position: two for a surrogate pair.
std::size_t CharacterLength(std::u16string_view text, std::size_t position) {
  return rtl::IsHighSurrogate(text[position]) && position + 1 < text.size() &&
                 rtl::IsLowSurrogate(text[position + 1])
             ? 2
             : 1;
}

// The text is not terminated at the end of a part, so callers pass a length along with the
// pointer.
const wchar_t* Wide(std::u16string_view text, std::size_t position) {
  return reinterpret_cast<const wchar_t*>(text.data() + position);
}

void RegisterViewClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // Without this style a double click would arrive as two single ones and WM_LBUTTONDBLCLK would
  // not come.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpszClassName = kClassName;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  windowClass.lpfnWndProc = procedure;
  RegisterClassExW(&windowClass);  // registered already by an earlier box: fine
}

}  // namespace

// Creates the window without a size and measures the font; the lines are broken once the parent
// gives it a width. The font is only borrowed and must outlive the view.
Win32MessageView::Win32MessageView(HWND parent, int id, std::u16string_view message, HFONT font)
    : message_(message),
      font_(font),
      background_(CreateSolidBrush(palette::ToColorRef(palette::kWindow))),
      focusFrame_(CreateSolidBrush(palette::ToColorRef(palette::kAccent))) {
  RegisterViewClass(&WindowProc);
  window_.Reset(CreateWindowExW(
      0, kClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this));
  DeviceContext dc(window_.Get(), DeviceContext::Kind::Client);
  dc.Select(font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  // At least 1, because heights are divided by it.
  lineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight));
  padding_ = std::max(1, static_cast<int>(metrics.tmAveCharWidth) / 2);
  // Only the units the message holds are measured: asking the font for all of them costs more
  // than the whole layout.
  widths_.assign(65536, std::max(1, static_cast<int>(metrics.tmAveCharWidth)));
  std::vector<bool> used(65536, false);
  for (const char16_t c : message_) {
    used[c] = true;
  }
  for (unsigned unit = 0; unit < used.size(); ++unit) {
    INT width = 0;
    if (used[unit] && GetCharWidth32W(dc.Get(), unit, unit, &width) != FALSE) {
      widths_[unit] = width;
    }
  }
  SIZE pair{};
  // One pair is measured and its width stands for all surrogate pairs; if that fails, twice the
  // width of an x does.
  GetTextExtentPoint32W(dc.Get(), L"\U0001F600", 2, &pair);
  astralWidth_ = pair.cx > 0 ? static_cast<int>(pair.cx) : 2 * widths_[u'x'];
}

// The window goes after this body, when its messages must no longer find the object.
Win32MessageView::~Win32MessageView() {
  if (window_) {
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  }
}

LRESULT CALLBACK Win32MessageView::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto& create = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create.lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32MessageView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The pointer is set at WM_NCCREATE but window_ only after the creation, so the messages in
  // between, with the first WM_SIZE among them, get the default handling.
  if (self == nullptr || self->window_.Get() == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Win32MessageView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = window_.Get();
  switch (message) {
    case WM_SIZE:
      // Breaking lines walks the whole message, so it is done for a new width only. A new height
      // changes how many lines fit, which may move the top line and does change the scroll bar's
      // page.
      if (LOWORD(lParam) != wrappedWidth_) {
        Wrap(LOWORD(lParam));
      } else {
        ScrollTo(static_cast<long long>(top_));
        UpdateScrollBar();
      }
      return 0;
    case WM_PAINT: {
      const DeviceContext dc(window, DeviceContext::Kind::Paint);
      Paint(dc.Get(), dc.PaintRect());
      return 0;
    }
    // The same painting into a DC the sender provides, for the whole client area.
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painting fills the whole area
    case WM_SETFOCUS:
      // Set before PlaceCaret, which does nothing without the focus.
      focused_ = true;
      // The system caret, as an EDIT shows it: magnifiers and screen readers follow it.
      CreateCaret(window, nullptr, std::max(1, GetSystemMetrics(SM_CXBORDER)), lineHeight_);
      PlaceCaret();
      ShowCaret(window);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      // The system has one caret for the thread's windows, so it is given up for the next one with
      // the focus.
      DestroyCaret();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;  // Tab, Enter and Escape stay the box's
    case WM_KEYDOWN:
      OnKey(wParam);
      return 0;
    case WM_CHAR:
      // Ctrl+A and Ctrl+C arrive as their control characters.
      if (wParam == 0x01) {
        Select(0, message_.size());
      } else if (wParam == 0x03) {
        CopySelection();
      }
      return 0;
    case WM_VSCROLL: {
      // One line less than is visible, so that a line of the old page stays in sight: 20 visible
      // lines scroll by 19.
      const auto page = static_cast<long long>(std::max(1, VisibleLines() - 1));
      const auto top = static_cast<long long>(top_);
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          ScrollTo(top - 1);
          break;
        case SB_LINEDOWN:
          ScrollTo(top + 1);
          break;
        case SB_PAGEUP:
          ScrollTo(top - page);
          break;
        case SB_PAGEDOWN:
          ScrollTo(top + page);
          break;
        case SB_TOP:
          ScrollTo(0);
          break;
        case SB_BOTTOM:
          // One past the last possible top line; ScrollTo limits it.
          ScrollTo(static_cast<long long>(LineCount()));
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          // The message itself carries just 16 bits of the thumb's position; the scroll info has
          // all 32, which a message of very many lines needs.
          SCROLLINFO info{};
          info.cbSize = sizeof(info);
          info.fMask = SIF_TRACKPOS;
          GetScrollInfo(window, SB_VERT, &info);
          ScrollTo(info.nTrackPos);
          break;
        }
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Fine wheels send parts of a notch, and the rest is kept. With steps of 30 the first gives
      // 30 * 3 / 120 = 0 lines; the second makes 60, which gives one line and leaves 60 - 40 = 20.
      // Turning away from the user is positive and scrolls up.
      wheel_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int lines = wheel_ * kWheelLines / WHEEL_DELTA;
      wheel_ -= lines * WHEEL_DELTA / kWheelLines;
      ScrollTo(static_cast<long long>(top_) - lines);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(window);
      const Place place = PlaceAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // With Shift the old anchor stays and the selection is stretched to the click.
      Select((wParam & MK_SHIFT) != 0 ? anchor_ : place.position, place);
      // With the capture a drag keeps sending its moves when the pointer leaves the view.
      SetCapture(window);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // The word under the pointer, within its line.
      const Place place = PlaceAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      const std::size_t start = LineStart(place.line);
      // WordAround gets the line alone and counts from its start, so the start is taken off before
      // and added again after.
      const auto [from, to] = controls::WordAround(
          message_.substr(start, LineEnd(place.line) - start), place.position - start);
      Select(start + from, start + to);
      return 0;
    }
    case WM_MOUSEMOVE:
      // True only for a drag begun by a press in this view. A double click takes no capture, so
      // small moves after it leave the word selected.
      if (GetCapture() == window) {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client{};
        GetClientRect(window, &client);
        // A drag past the view's edge scrolls it on.
        if (point.y < 0) {
          ScrollTo(static_cast<long long>(top_) - 1);
        } else if (point.y >= client.bottom) {
          ScrollTo(static_cast<long long>(top_) + 1);
        }
        // After the scrolling, so that the pointer is matched with the lines now shown.
        Select(anchor_, PlaceAt(point));
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) {
        ReleaseCapture();
      }
      return 0;
    case WM_COPY:
      CopySelection();
      return 0;
    // Follows the EDIT's conventions: 0 and -1 select the whole message, and a negative start
    // drops the selection at the caret. Positions past the end are limited to it.
    case EM_SETSEL: {
      const auto from = static_cast<int>(wParam);
      const auto to = static_cast<int>(lParam);
      const auto at = [this](int position) {
        return position < 0 ? message_.size()
                            : std::min(message_.size(), static_cast<std::size_t>(position));
      };
      if (from < 0) {
        Select(caret_, caret_);
      } else {
        Select(at(from), at(to));
      }
      return 0;
    }
    case EM_GETSEL: {
      const auto from = static_cast<DWORD>(std::min(anchor_, caret_));
      const auto to = static_cast<DWORD>(std::max(anchor_, caret_));
      if (wParam != 0) {
        *reinterpret_cast<DWORD*>(wParam) = from;
      }
      if (lParam != 0) {
        *reinterpret_cast<DWORD*>(lParam) = to;
      }
      // The packed result has 16 bits for each position, so 70000 is returned as 65535; the
      // pointers give the full values.
      return MAKELRESULT(std::min<DWORD>(from, 0xFFFF), std::min<DWORD>(to, 0xFFFF));
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(message_.size());
    case WM_GETTEXT: {
      // The count includes the terminator: a buffer of 10 takes 9 units. With 0 there is no room
      // even for that, and the subtraction below would wrap around.
      if (wParam == 0) {
        return 0;
      }
      const std::size_t length = std::min(message_.size(), static_cast<std::size_t>(wParam) - 1);
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      std::copy_n(Wide(message_, 0), length, buffer);
      buffer[length] = L'\0';
      return static_cast<LRESULT>(length);
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Breaks the message for a new width and keeps the reader's place: the line on top afterwards is
// the one that holds the first unit of the old top line.
void Win32MessageView::Wrap(int width) {
  wrappedWidth_ = width;
  const std::size_t topPosition = starts_[std::min(top_, starts_.size() - 1)];
  // The padding is free on both sides. A view narrower than that still passes a width of 1.
  starts_ =
      controls::BreakLines(message_, widths_, astralWidth_, std::max(1, width - 2 * padding_));
  top_ = static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), topPosition) -
                                  starts_.begin() - 1);
  // The line number belongs to the old breaks. A caret standing at a wrap goes to the start of the
  // later line.
  caretLine_ = LineOf(caret_);
  ScrollTo(static_cast<long long>(top_));
  // ScrollTo does this and the next two steps only when the top line changes, but new breaks need
  // them in either case.
  UpdateScrollBar();
  PlaceCaret();
  InvalidateRect(window_.Get(), nullptr, FALSE);
}

// Counts whole lines: a height of 100 with lines of 16 gives 6. At least 1, so that paging and
// scrolling still move in a very low view.
int Win32MessageView::VisibleLines() const {
  RECT client{};
  GetClientRect(window_.Get(), &client);
  return std::max(1, static_cast<int>(client.bottom) / lineHeight_);
}

// Takes a line number beyond either end and limits it so that the last line stops at the lower
// edge: 100 lines with 20 visible give 80 as the last top line.
void Win32MessageView::ScrollTo(long long line) {
  const auto visible = static_cast<long long>(VisibleLines());
  const auto lines = static_cast<long long>(LineCount());
  const long long last = lines > visible ? lines - visible : 0;
  const auto top = static_cast<std::size_t>(std::clamp(line, 0LL, last));
  if (top != top_) {
    top_ = top;
    UpdateScrollBar();
    PlaceCaret();
    InvalidateRect(window_.Get(), nullptr, FALSE);
  }
}

void Win32MessageView::UpdateScrollBar() const {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // SIF_DISABLENOSCROLL greys the bar when everything fits instead of hiding it. Hiding would
  // change the client width and so the line breaks.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The maximum is inclusive. Windows lets the thumb go to maximum - page + 1, for 100 lines and a
  // page of 20 to 99 - 20 + 1 = 80, the same limit as in ScrollTo.
  info.nMax = static_cast<int>(LineCount()) - 1;
  info.nPage = static_cast<UINT>(VisibleLines());
  info.nPos = static_cast<int>(top_);
  SetScrollInfo(window_.Get(), SB_VERT, &info, TRUE);
}

std::size_t Win32MessageView::LineEnd(std::size_t line) const {
  const std::size_t next = line + 1 < LineCount() ? starts_[line + 1] : message_.size();
  return controls::LineEnd(message_, starts_[line], next);
}

int Win32MessageView::WidthOf(std::size_t from, std::size_t to) const {
  long long width = 0;
  for (std::size_t at = from; at < to;) {
    const std::size_t length = CharacterLength(message_, at);
    width += length == 2 ? astralWidth_ : widths_[message_[at]];
    at += length;
  }
  // Limited to about half the range of int, so that callers can add the padding without an
  // overflow.
  return static_cast<int>(std::min<long long>(width, 0x3FFFFFFF));
}

void Win32MessageView::Paint(HDC dc, const RECT& area) const {
  RECT client{};
  GetClientRect(window_.Get(), &client);
  FillRect(dc, &area, background_.Get());
  const HGDIOBJ oldFont = SelectObject(dc, font_);
  // The text paints its own ground, which is how the selection gets its colour.
  SetBkMode(dc, OPAQUE);
  const std::size_t selectedFrom = std::min(anchor_, caret_);
  const std::size_t selectedTo = std::max(anchor_, caret_);
  for (std::size_t line = top_; line < LineCount(); ++line) {
    const auto y = static_cast<int>(line - top_) * lineHeight_;
    if (y >= client.bottom) {
      break;
    }
    if (y + lineHeight_ <= area.top || y >= area.bottom) {
      // Lines outside the area to repaint are skipped, but the loop goes on, as later ones may lie
      // inside it.
      continue;
    }
    // Limiting the selection to the line gives three parts, some of them empty. For a line from 10
    // to 20, a selection from 15 to 40 gives the bounds 10, 15, 20, 20; one from 30 to 40 gives
    // 10, 20, 20, 20, so the whole line is drawn as unselected.
    const std::size_t start = LineStart(line);
    const std::size_t end = LineEnd(line);
    // Before the selection, the selection, after it.
    const std::size_t bounds[] = {start, std::clamp(selectedFrom, start, end),
                                  std::clamp(selectedTo, start, end), end};
    int x = padding_;
    for (std::size_t part = 0; part < 3 && x < client.right; ++part) {
      // A part that runs past the view (blanks may) is drawn only as far as the view goes.
      const std::size_t from = bounds[part];
      std::size_t to = from;
      int width = 0;
      while (to < bounds[part + 1] && x + width < client.right) {
        const std::size_t length = CharacterLength(message_, to);
        width += length == 2 ? astralWidth_ : widths_[message_[to]];
        to += length;
      }
      if (to == from) {
        continue;
      }
      const bool selected = part == 1;
      SetTextColor(
          dc, palette::ToColorRef(selected ? palette::kHighlightedText : palette::kWindowText));
      SetBkColor(dc, palette::ToColorRef(selected ? palette::kHighlight : palette::kWindow));
      ExtTextOutW(dc, x, y, ETO_CLIPPED, &client, Wide(message_, from),
                  static_cast<UINT>(to - from), nullptr);
      // Advances by the table's widths, so the next part starts where the caret and the mouse
      // expect it.
      x += width;
    }
  }
  // Drawn last, or the lines' ground would cover it.
  if (focused_) {
    FrameRect(dc, &client, focusFrame_.Get());
  }
  SelectObject(dc, oldFont);
}

Win32MessageView::Place Win32MessageView::PlaceAt(POINT point) const {
  // The division rounds toward zero, so -5 / 16 would give the top line itself; -1 means the line
  // above, which lets an upward drag select further.
  const long long row = point.y < 0 ? -1 : point.y / lineHeight_;
  const auto line = static_cast<std::size_t>(
      std::clamp(static_cast<long long>(top_) + row, 0LL, static_cast<long long>(LineCount()) - 1));
  return PlaceInLine(line, point.x);
}

Win32MessageView::Place Win32MessageView::PlaceInLine(std::size_t line, int x) const {
  const std::size_t end = LineEnd(line);
  int left = padding_;
  for (std::size_t at = LineStart(line); at < end;) {
    const std::size_t length = CharacterLength(message_, at);
    const int width = length == 2 ? astralWidth_ : widths_[message_[at]];
    // The nearer edge of a character wins. With a padding of 4 and a width of 10, an x of 8 gives
    // the place before the first character and 9 the one after it.
    if (x < left + width / 2) {
      return {at, line};
    }
    left += width;
    at += length;
  }
  // Right of the text the place is the line's end and keeps this line, though at a wrap LineOf
  // would name the next one.
  return {end, line};
}

Win32MessageView::Place Win32MessageView::PlaceOf(std::size_t position) const {
  return {position, LineOf(position)};
}

std::size_t Win32MessageView::LineOf(std::size_t position) const {
  return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                                  starts_.begin() - 1);
}

// The anchor is the fixed end and the caret the moving one, in either order. Unchanged calls cost
// no repaint, which matters while the mouse moves. It does not scroll; OnKey calls ShowCaretLine
// for that.
void Win32MessageView::Select(std::size_t anchor, Place caret) {
  if (anchor != anchor_ || caret.position != caret_ || caret.line != caretLine_) {
    anchor_ = anchor;
    caret_ = caret.position;
    caretLine_ = caret.line;
    PlaceCaret();
    InvalidateRect(window_.Get(), nullptr, FALSE);
  }
}

void Win32MessageView::PlaceCaret() const {
  if (!focused_) {
    return;
  }
  const std::size_t line = caretLine_;
  // The first test guards the second: for a line above the top the unsigned difference would wrap
  // around.
  const bool shown = line >= top_ && line - top_ < static_cast<std::size_t>(VisibleLines());
  // A caret scrolled out of view is put where nothing shows it, as an EDIT does.
  SetCaretPos(shown ? padding_ + WidthOf(LineStart(line), caret_) : -lineHeight_ - 1,
              shown ? static_cast<int>(line - top_) * lineHeight_ : -lineHeight_ - 1);
}

void Win32MessageView::ShowCaretLine() {
  const std::size_t line = caretLine_;
  const auto visible = static_cast<std::size_t>(VisibleLines());
  if (line < top_) {
    ScrollTo(static_cast<long long>(line));
  } else if (line >= top_ + visible) {
    ScrollTo(static_cast<long long>(line - visible + 1));
  }
}

void Win32MessageView::CopySelection() const {
  if (anchor_ == caret_) {
    return;
  }
  const std::size_t from = std::min(anchor_, caret_);
  const std::size_t to = std::max(anchor_, caret_);
  try {
    Win32Clipboard clipboard;
    clipboard.SetOwner(window_.Get());
    // The wraps exist in starts_ alone, so the copied text has the message's own breaks and no
    // others.
    clipboard.SetAsText(std::u16string(message_.substr(from, to - from)));
  } catch (const std::exception&) {
    MessageBeep(MB_ICONWARNING);  // the clipboard is held elsewhere: the view stays as it is
  }
}

// With Shift the anchor stays and the selection grows or shrinks; otherwise it moves along and the
// selection ends. ShowCaretLine comes after Select because it reads the new caret line.
void Win32MessageView::OnKey(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (key == VK_INSERT) {
    if (control) {
      CopySelection();
    }
    return;
  }
  if (const std::optional<Place> target = KeyTarget(key, control, shift)) {
    Select(shift ? anchor_ : target->position, *target);
    ShowCaretLine();
  }
}

// Gives the place a key leads to, or nothing for a key that does not move the caret. It leaves the
// selection to OnKey, but the page keys scroll the view here.
std::optional<Win32MessageView::Place> Win32MessageView::KeyTarget(WPARAM key, bool control,
                                                                   bool shift) {
  const std::size_t line = caretLine_;
  // Up, Down and the page keys aim at this x in the new line. It is taken from the caret anew for
  // each key, so after a short line the way goes on from that line's end.
  const int x = padding_ + WidthOf(LineStart(line), caret_);
  const auto lines = static_cast<long long>(LineCount());
  const auto page = static_cast<long long>(std::max(1, VisibleLines() - 1));
  const auto lineAt = [&](long long offset) {
    return static_cast<std::size_t>(
        std::clamp(static_cast<long long>(line) + offset, 0LL, lines - 1));
  };
  const bool selected = anchor_ != caret_;
  switch (key) {
    case VK_LEFT:
      if (selected && !shift) {
        return PlaceOf(std::min(anchor_, caret_));  // an arrow ends the selection at its side
      }
      return PlaceOf(control ? controls::PreviousWordInMessage(message_, caret_)
                             : controls::PreviousInMessage(message_, caret_));
    case VK_RIGHT:
      if (selected && !shift) {
        return PlaceOf(std::max(anchor_, caret_));
      }
      return PlaceOf(control ? controls::NextWordInMessage(message_, caret_)
                             : controls::NextInMessage(message_, caret_));
    case VK_UP:
      // In the first line the caret stays where it is, and so it does for Down in the last one.
      return line == 0 ? Place{caret_, line} : PlaceInLine(lineAt(-1), x);
    case VK_DOWN:
      return line + 1 == LineCount() ? Place{caret_, line} : PlaceInLine(lineAt(1), x);
    case VK_PRIOR:
      // View and caret move by the same number of lines, so the caret keeps its height in the view
      // until an end of the message stops one of them.
      ScrollTo(static_cast<long long>(top_) - page);
      return PlaceInLine(lineAt(-page), x);
    case VK_NEXT:
      ScrollTo(static_cast<long long>(top_) + page);
      return PlaceInLine(lineAt(page), x);
    case VK_HOME:
      return control ? PlaceOf(0) : Place{LineStart(line), line};
    case VK_END:
      // The line is passed along, since PlaceOf would put the end of a wrapped line at the start
      // of the next.
      return control ? PlaceOf(message_.size()) : Place{LineEnd(line), line};
    default:
      return std::nullopt;
  }
}

}  // namespace win32ui
