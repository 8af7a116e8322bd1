/*
 * Creates an owner-drawn BUTTON and hooks its messages. The parent's notifications come back as
 * two calls: Clicked runs the handler, and Draw paints the face from the item state that Windows
 * reports. The subclass procedure turns Enter into a simulated click, so the keyboard and the
 * mouse end in the same BN_CLICKED path.
 */
#include "win32/Win32Button.h"

#include <commctrl.h>

#include <string>

#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/FocusRules.h"

namespace win32ui {

namespace {

constexpr UINT_PTR kSubclassId = 1;

struct ButtonColours {
  std::uint32_t face;
  std::uint32_t frame;
  std::uint32_t text;
};

// The order decides, since several state bits can be set at once: a button held down with the
// focus has both ODS_SELECTED and ODS_FOCUS and gets the pressed colours.
ButtonColours ColoursFor(UINT state) {
  if ((state & ODS_DISABLED) != 0) {
    return {palette::kDisabledButton, palette::kDisabledButtonFrame, palette::kDisabledText};
  }
  if ((state & ODS_SELECTED) != 0) {
    return {palette::kPressedButton, palette::kAccent, palette::kPressedButtonText};
  }
  if ((state & ODS_FOCUS) != 0) {
    return {palette::kHighlight, palette::kAccent, palette::kButtonText};
  }
  return {palette::kButton, palette::kFrame, palette::kButtonText};
}

}  // namespace

Win32Button::Win32Button(HWND parent, int id, std::wstring_view caption,
                         controls::EventBoundary& boundary)
    : window_(CreateWindowExW(0, L"BUTTON", std::wstring(caption).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_OWNERDRAW,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr)),
      boundary_(boundary) {
  // Subclassed after creation, so the messages sent while the window is being created go to the
  // control's own procedure alone.
  SetWindowSubclass(Handle(), &Win32Button::SubclassProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
}

bool Win32Button::Enabled() const {
  return IsWindowEnabled(Handle()) != FALSE;
}

void Win32Button::SetEnabled(bool value) {
  SetControlEnabled(Handle(), value);
}

void Win32Button::SetFocus() {
  FocusControl(Handle());
}

bool Win32Button::Focused() const {
  return HoldsFocus(Handle());
}

void Win32Button::Clicked() {
  // With no handler set, a click does nothing.
  if (OnClick) {
    boundary_.Dispatch(OnClick);
  }
}

LRESULT CALLBACK Win32Button::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR /*self*/) {
  switch (message) {
    case WM_NCDESTROY:
      // The subclass comes off at the window's last message, which still goes on to the control
      // below.
      RemoveWindowSubclass(window, &Win32Button::SubclassProc, kSubclassId);
      break;
    case WM_GETDLGCODE:
      // Enter presses the focused button, as Space does, instead of going to the window.
      if (lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
          reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN) {
        // IsDialogMessage asks this before it acts on a key itself. The flag is added to the
        // control's own codes, which stay in force.
        return DLGC_WANTALLKEYS | DefSubclassProc(window, message, wParam, lParam);
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        // The control then sends its parent BN_CLICKED, as it does for the mouse.
        SendMessageW(window, BM_CLICK, 0, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r') {
        return 0;  // handled as the key went down; the button takes no text
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void Win32Button::Draw(const DRAWITEMSTRUCT& item) const {
  const ButtonColours colours = ColoursFor(item.itemState);
  const HDC dc = item.hDC;
  const RECT bounds = item.rcItem;
  const BrushHandle face(CreateSolidBrush(palette::ToColorRef(colours.face)));
  const PenHandle frame(CreatePen(PS_SOLID, 1, palette::ToColorRef(colours.frame)));
  // The old objects go back into the context at the end, because a brush or pen must not be
  // deleted while it is selected.
  const HGDIOBJ oldBrush = SelectObject(dc, face.Get());
  const HGDIOBJ oldPen = SelectObject(dc, frame.Get());
  // The window's own background shows in the rounded corners.
  const BrushHandle background(CreateSolidBrush(palette::ToColorRef(palette::kWindow)));
  FillRect(dc, &bounds, background.Get());
  RoundRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, 8, 8);

  const int length = GetWindowTextLengthW(item.hwndItem);
  // One unit more for the terminator that GetWindowTextW writes, cut off again below: a caption of
  // 4 units needs a buffer of 5.
  std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(item.hwndItem, caption.data(), length + 1);
  caption.resize(static_cast<std::size_t>(length));
  const HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, palette::ToColorRef(colours.text));
  RECT text = bounds;
  DrawTextW(dc, caption.c_str(), length, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

}  // namespace win32ui
