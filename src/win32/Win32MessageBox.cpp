/*
 * Runs a modal message box in dark colours. Show keeps the box on the stack: the constructor
 * prepares the text, Create makes the windows and ends with Layout, and RunModal pumps messages
 * until HandleMessage sets done_. For a shorter message the constructor fills shown_ and two
 * parallel tables of line starts; FitEditView measures with them, and MessageBetween uses them to
 * turn a selection back into the message's own text. From controls::kLongMessage units on these
 * stay empty and a Win32MessageView takes the EDIT's place, so the test on the length has to be
 * the same in the constructor and in Create.
 */
#include "win32/Win32MessageBox.h"

#include <commctrl.h>
#include <dwmapi.h>

#include <algorithm>
#include <utility>

#include "controls/FormDefinition.h"
#include "controls/FormLayout.h"
#include "controls/LineBreaks.h"
#include "core/Utf.h"
#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/WideText.h"
#include "win32/Win32Clipboard.h"

namespace win32ui {

namespace {

constexpr wchar_t kClassName[] = L"KestrinMessageBox";
constexpr int kViewId = 0xFFFF;  // where Windows' own box keeps its message
constexpr int kIconId = 0x14;
constexpr UINT_PTR kViewSubclassId = 1;
// Used both to create the window and to compute its outer size in Layout, which would otherwise
// not match the frame. WS_CLIPCHILDREN keeps the background fill off the text and the button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr DWORD kUseImmersiveDarkMode = 20;
// At 96 DPI: the margins, the OK button, the widest text before it wraps.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kMaxTextWidth = 500;

// Converts a length given at the design DPI to the box's DPI: a margin of 12 becomes 18 at 144
// DPI.
int Scaled(int length, int dpi) {
  return controls::ScaleLength(length, dpi, controls::kDesignDpi);
}

// The class has no background brush, so the window's ground is painted in WM_ERASEBKGND.
void RegisterBoxClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpszClassName = kClassName;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpfnWndProc = procedure;
  windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
  RegisterClassExW(&windowClass);  // registered already by an earlier box: fine
}

}  // namespace

// The box lives until RunModal returns, so its destructor runs after the owner is enabled again
// and the box is hidden.
void Win32MessageBox::Show(HWND owner, std::u16string_view caption, std::u16string_view message,
                           Icon icon) {
  Win32MessageBox box(owner, message);
  box.Create(caption, icon);
  box.RunModal();
}

// Creates no window yet. The DPI comes from the owner, so that the box is scaled like the window
// it belongs to; without an owner the system's DPI is taken.
Win32MessageBox::Win32MessageBox(HWND owner, std::u16string_view message)
    : owner_(owner),
      message_(message),
      dpi_(static_cast<int>(owner != nullptr ? GetDpiForWindow(owner) : GetDpiForSystem())),
      background_(CreateSolidBrush(palette::ToColorRef(palette::kWindow))) {
  // GetDpiForWindow gives 0 for a handle that is no window; a DPI of 0 would scale the lengths to
  // nothing.
  if (dpi_ <= 0) {
    dpi_ = controls::kDesignDpi;
  }
  if (message_.size() >= controls::kLongMessage) {
    return;  // its view reads the message itself
  }
  // The message's lines, each cut into pieces; a surrogate pair stays in one piece.
  const std::u16string_view whole = message_;
  std::size_t start = 0;
  // Room for the text and a CR LF after each full piece: 1000 units without breaks reserve 1008
  // and need 1006, as four pieces have three joins. Many short lines may need more, and then the
  // string just grows.
  shown_.reserve(whole.size() + whole.size() / kPiece * 2 + 2);
  // Each round adds one line, ended by a break, by kPiece units or by the message's end. An empty
  // message still gives one empty line, and so does a break at the very end, so the tables have at
  // least one entry for MessageBetween to find.
  for (;;) {
    std::size_t end = start;
    const std::size_t limit = std::min(whole.size(), start + kPiece);
    while (end < limit && !controls::IsLineBreak(whole[end])) {
      ++end;
    }
    // With a pair at units 255 and 256 the first piece would end between its halves; it ends after
    // 255 units instead, and the next piece starts with the whole pair.
    if (end == limit && end < whole.size() && end > start && rtl::IsLowSurrogate(whole[end])) {
      --end;
    }
    shownStarts_.push_back(shown_.size());
    starts_.push_back(start);
    // MessageBetween counts units into a line the same way in both texts, so a piece must keep its
    // length here.
    shown_ += ToWide(whole.substr(start, end - start));
    if (end >= whole.size()) {
      break;
    }
    shown_ += L"\r\n";
    // A break is skipped, CR LF as one; a cut at the length limit skips nothing. After a full
    // piece of 256 units a line feed at 256 is skipped too, so the next line starts at 257 and no
    // empty line appears between.
    if (controls::IsLineBreak(whole[end])) {
      end += whole[end] == u'\r' && end + 1 < whole.size() && whole[end + 1] == u'\n' ? 2 : 1;
    }
    start = end;
  }
}

// window_ is destroyed after this body has run. With the pointer cleared, the messages of that
// destruction go to the default procedure and not to a half-destroyed object.
Win32MessageBox::~Win32MessageBox() {
  if (window_) {
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  }
}

// The order matters: the children need the window as parent and the font to be set, and Layout
// needs the children it places.
void Win32MessageBox::Create(std::u16string_view caption, Icon icon) {
  RegisterBoxClass(&WindowProc);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The size is provisional, Layout sets the real one. The last argument reaches WindowProc in
  // WM_NCCREATE.
  window_.Reset(CreateWindowExW(kExStyle, kClassName, ToWide(caption).c_str(), kStyle, 0, 0, 100,
                                100, owner_, nullptr, instance, this));
  const HWND box = window_.Get();
  const BOOL dark = TRUE;
  // The result is not checked: where the attribute is unknown the caption keeps its usual colours
  // and the box works the same.
  DwmSetWindowAttribute(box, kUseImmersiveDarkMode, &dark, sizeof(dark));
  // The window's own font, so that the box reads as part of it.
  const controls::FontDefinition& font = controls::kForm1.window.font;
  // A negative height asks for the character height, without the font's internal leading; a
  // positive one would mean the whole cell and give smaller letters.
  font_.Reset(CreateFontW(-Scaled(font.height, dpi_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, ToWide(font.name).c_str()));
  if (icon == Icon::Error) {
    // For Icon::None icon_ stays null, which Layout reads as an icon of size 0.
    icon_ =
        CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0, box,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIconId)), instance, nullptr);
    // The system's error icon is shared, so nothing has to destroy it.
    SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
  }
  if (message_.size() >= controls::kLongMessage) {
    longView_ = std::make_unique<Win32MessageView>(box, kViewId, message_, font_.Get());
    view_ = longView_->Get();
  } else {
    CreateEditView();
  }
  // With IDOK as its id, a click arrives as the same WM_COMMAND that Enter produces. BS_OWNERDRAW
  // sends the painting to DrawButton through WM_DRAWITEM.
  ok_ = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0,
                        0, 0, 0, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance,
                        nullptr);
  SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  Layout(icon);
}

// Leaves the EDIT empty and without a size; FitEditView gives it both. The font must exist by now.
void Win32MessageBox::CreateEditView() {
  view_ = CreateWindowExW(
      0, L"EDIT", nullptr,
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_LEFT, 0, 0,
      0, 0, window_.Get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)),
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  // Zero lifts the limit on the text's length to the largest the control allows.
  SendMessageW(view_, EM_SETLIMITTEXT, 0, 0);
  SetWindowSubclass(view_, &ViewProc, kViewSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// Needs the tables of the constructor and the EDIT with its font. Returns the size Layout builds
// the box around.
std::pair<int, int> Win32MessageBox::FitEditView(int maxWidth, int maxHeight, int scrollBar) {
  // The lines measured until they are taller than the box may be: a long message costs no more
  // than a short one. The view gets its size before its text, so it lays the text out once.
  DeviceContext dc(view_, DeviceContext::Kind::Window);
  dc.Select(font_.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  const int averageWidth = static_cast<int>(metrics.tmAveCharWidth);
  // One average character is left free on each side for the EDIT's own margins. The lower bound of
  // 1 keeps the division below defined.
  const int wrapWidth = std::max(1, maxWidth - 2 * averageWidth);
  long long needed = 4;
  int widest = 0;
  // Stopping early leaves widest incomplete, which does no harm: a text that scrolls takes the
  // full width and does not use it.
  for (std::size_t line = 0; line < shownStarts_.size() && needed <= maxHeight; ++line) {
    const std::size_t start = shownStarts_[line];
    // The 2 takes off the CR LF before the next line; the last line has none.
    const std::size_t end =
        line + 1 < shownStarts_.size() ? shownStarts_[line + 1] - 2 : shown_.size();
    SIZE extent{};
    GetTextExtentPoint32W(dc.Get(), shown_.c_str() + start, static_cast<int>(end - start), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
    // The rows a line wraps to, rounded up: 1000 pixels at a wrap width of 480 give (1000 + 479) /
    // 480 = 3. An empty line gives 0 there and is raised to one row.
    needed += static_cast<long long>(metrics.tmHeight) *
              std::max<long long>(1, (extent.cx + wrapWidth - 1) / wrapWidth);
  }
  const bool scrolls = needed > maxHeight;
  // A scrolling text gets the bar's width on top, so that the bar takes nothing from the text. A
  // short one shrinks to its widest line.
  const int textWidth =
      scrolls ? maxWidth + scrollBar : std::min(maxWidth, widest + 2 * averageWidth);
  const int textHeight = scrolls ? maxHeight : static_cast<int>(needed);
  MoveWindow(view_, 0, 0, textWidth, textHeight, FALSE);
  // Before the text is set, because showing or hiding the bar changes the width the text wraps to.
  ShowScrollBar(view_, SB_VERT, scrolls ? TRUE : FALSE);
  SetWindowTextW(view_, shown_.c_str());
  return {textWidth, textHeight};
}

// Works from the inside out: the text's size, then the client area, then the outer window, then
// its place on the screen.
void Win32MessageBox::Layout(Icon icon) {
  const HMONITOR monitor = owner_ != nullptr
                               ? MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST)
                               : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  const int margin = Scaled(kMargin, dpi_);
  const int scrollBar = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi_));
  // On a work area 1920 pixels wide at 96 DPI the limit is 500; on one 800 wide it is half of it,
  // 400. The outer bound keeps it positive even if no monitor data was read.
  const int maxWidth =
      std::max(1, std::min<int>((work.right - work.left) / 2, Scaled(kMaxTextWidth, dpi_)));
  const int maxHeight = std::max(1, static_cast<int>(work.bottom - work.top) / 2);

  // The size for a long message, which is not measured: it takes the largest area with a scroll
  // bar.
  int textWidth = maxWidth + scrollBar;
  int textHeight = maxHeight;
  if (!longView_) {
    const auto [width, height] = FitEditView(maxWidth, maxHeight, scrollBar);
    textWidth = width;
    textHeight = height;
  }

  const int iconSize = icon_ != nullptr ? GetSystemMetricsForDpi(SM_CXICON, dpi_) : 0;
  // At 96 DPI with an icon of 32 pixels the text starts at 12 + 32 + 12 = 56, without an icon at
  // 12.
  const int textLeft = margin + (icon == Icon::Error ? iconSize + margin : 0);
  const int buttonWidth = Scaled(kButtonWidth, dpi_);
  const int buttonHeight = Scaled(kButtonHeight, dpi_);
  // A very short text still leaves room for the button and its margins, 88 + 24 = 112 at 96 DPI.
  const int clientWidth = std::max(textLeft + textWidth + margin, buttonWidth + 2 * margin);
  const int bodyHeight = std::max(textHeight, iconSize);
  const int clientHeight = margin + bodyHeight + margin + buttonHeight + margin;
  if (icon_ != nullptr) {
    MoveWindow(icon_, margin, margin, iconSize, iconSize, FALSE);
  }
  // The EDIT has this size already and only moves. A Win32MessageView gets its first size here,
  // and with it the WM_SIZE that breaks its lines.
  MoveWindow(view_, textLeft, margin, textWidth, textHeight, FALSE);
  MoveWindow(ok_, clientWidth - margin - buttonWidth, margin + bodyHeight + margin, buttonWidth,
             buttonHeight, FALSE);

  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectExForDpi(&outer, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi_));
  const int outerWidth = outer.right - outer.left;
  const int outerHeight = outer.bottom - outer.top;
  // Centred on the owner, or on the screen's work area without one; kept on the screen.
  RECT around = work;
  if (owner_ != nullptr) {
    GetWindowRect(owner_, &around);
  }
  int x = (around.left + around.right - outerWidth) / 2;
  int y = (around.top + around.bottom - outerHeight) / 2;
  // The right edge is limited first and the left edge last, so a box wider than the work area
  // starts at its left edge. With a right edge at 1920 and a width of 600, an x of 1500 becomes
  // 1320. The next line does the same for the height, which keeps the caption in reach.
  x = std::max<int>(work.left, std::min<int>(x, work.right - outerWidth));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - outerHeight));
  SetWindowPos(window_.Get(), nullptr, x, y, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MessageBox::RunModal() {
  // An owner that is disabled already, by another modal window for instance, is left alone here
  // and stays disabled afterwards.
  const bool disableOwner = owner_ != nullptr && IsWindowEnabled(owner_) != FALSE;
  if (disableOwner) {
    EnableWindow(owner_, FALSE);
  }
  const HWND box = window_.Get();
  ShowWindow(box, SW_SHOW);
  SetForegroundWindow(box);
  SetFocus(ok_);
  MSG message{};
  while (!done_) {
    // No window filter: the thread's other windows keep getting their messages while the box is
    // open.
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    if (result == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
      break;
    }
    // GetMessageW failed and there is no message to handle; going on could repeat the failure
    // without end.
    if (result == -1) {
      break;
    }
    // Tab between the text and the button, Enter and Escape as the box's OK and Cancel.
    if (IsDialogMessageW(box, &message) == FALSE) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner takes the activation back before the box goes.
  if (disableOwner) {
    // A disabled window cannot be activated, so it is enabled first. If the box were hidden before
    // that, Windows would look for another window to activate, perhaps one of another program.
    EnableWindow(owner_, TRUE);
    SetActiveWindow(owner_);
  }
  ShowWindow(box, SW_HIDE);
}

LRESULT CALLBACK Win32MessageBox::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto& create = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create.lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32MessageBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until CreateWindowExW has returned, window_ is still empty though the pointer is set.
  // HandleMessage works with window_, so those early messages take the default way.
  if (self == nullptr || self->window_.Get() == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Win32MessageBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND box = window_.Get();
  switch (message) {
    case WM_COMMAND:
      // IDCANCEL comes from Escape, though no button has that id. Notifications of the EDIT arrive
      // here as well and are ignored.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        done_ = true;
      }
      return 0;
    // The default handling would destroy the window while RunModal still uses it and window_ still
    // owns it.
    case WM_CLOSE:
      done_ = true;
      return 0;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    // A read-only EDIT asks for its colours as a static control, as the icon does. The returned
    // brush stays the box's own and is not to be deleted by the receiver.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, palette::ToColorRef(palette::kWindowText));
      SetBkColor(dc, palette::ToColorRef(palette::kWindow));
      return reinterpret_cast<LRESULT>(background_.Get());
    }
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(box, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get());
      return 1;
    }
    default:
      break;
  }
  return DefWindowProcW(box, message, wParam, lParam);
}

LRESULT CALLBACK Win32MessageBox::ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
  switch (message) {
    // The EDIT's own copy would take its text from shown_, with the added breaks.
    case WM_COPY:
      reinterpret_cast<const Win32MessageBox*>(self)->CopySelection();
      return 0;
    case WM_CHAR:
      if (wParam == 0x01) {  // Ctrl+A
        SendMessageW(window, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // The subclass has to be taken off before the window is gone; the message still goes on to
      // the EDIT below.
      RemoveWindowSubclass(window, &ViewProc, kViewSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Finds the line a shown position is in, then counts the same distance into that line in the
// message. For 300 units without a break the lines start at 0 and 258 in shown_ and at 0 and 256
// in the message, so the shown position 260 becomes 258.
std::u16string Win32MessageBox::MessageBetween(DWORD from, DWORD to) const {
  const auto messageAt = [this](std::size_t position) {
    const auto line = static_cast<std::size_t>(
        std::upper_bound(shownStarts_.begin(), shownStarts_.end(), position) -
        shownStarts_.begin() - 1);
    const std::size_t lineEnd =
        line + 1 < shownStarts_.size() ? shownStarts_[line + 1] - 2 : shown_.size();
    // A position inside the CR LF counts as the line's end: 257 in that example becomes 256.
    const std::size_t into = std::min(position, lineEnd) - shownStarts_[line];
    return std::min(message_.size(), starts_[line] + into);
  };
  const std::size_t start = messageAt(std::min<std::size_t>(from, to));
  const std::size_t end = messageAt(std::max<std::size_t>(from, to));
  return message_.substr(start, end - start);
}

void Win32MessageBox::CopySelection() const {
  DWORD from = 0;
  DWORD to = 0;
  SendMessageW(view_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  // Without a selection the clipboard keeps what it has.
  if (from == to) {
    return;
  }
  // This runs inside a window procedure, and an exception must not travel through Windows' own
  // code.
  try {
    Win32Clipboard clipboard;
    clipboard.SetOwner(window_.Get());
    clipboard.SetAsText(MessageBetween(from, to));
  } catch (const std::exception&) {
    MessageBeep(MB_ICONWARNING);  // the clipboard is held elsewhere: the box stays as it is
  }
}

void Win32MessageBox::DrawButton(const DRAWITEMSTRUCT& item) const {
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  // Pressed goes before focused, as a button held down usually has the focus too.
  const std::uint32_t face = pressed   ? palette::kPressedButton
                             : focused ? palette::kHighlight
                                       : palette::kButton;
  const std::uint32_t frame = pressed || focused ? palette::kAccent : palette::kFrame;
  const BrushHandle faceBrush(CreateSolidBrush(palette::ToColorRef(face)));
  const BrushHandle frameBrush(CreateSolidBrush(palette::ToColorRef(frame)));
  RECT bounds = item.rcItem;
  FillRect(item.hDC, &bounds, faceBrush.Get());
  FrameRect(item.hDC, &bounds, frameBrush.Get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC,
               palette::ToColorRef(pressed ? palette::kPressedButtonText : palette::kButtonText));
  // The DC is lent by Windows, so its old font goes back in; a font still selected could not be
  // deleted later.
  const HGDIOBJ old = SelectObject(item.hDC, font_.Get());
  DrawTextW(item.hDC, L"OK", 2, &bounds, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, old);
}

}  // namespace win32ui
