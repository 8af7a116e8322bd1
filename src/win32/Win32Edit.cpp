#include "win32/Win32Edit.h"

#include <commctrl.h>

#include <optional>
#include <vector>

#include "controls/EditEvents.h"
#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/FocusRules.h"
#include "win32/WideText.h"
#include "win32/Win32Clipboard.h"

namespace win32ui {

namespace {

constexpr UINT_PTR kSubclassId = 1;

// The context menu's commands, each named with the key that does the same.
enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

HBRUSH SolidBrush(std::uint32_t rgb) {
  return CreateSolidBrush(palette::ToColorRef(rgb));
}

}  // namespace

Win32Edit::Win32Edit(HWND parent, int id, controls::EventBoundary& boundary)
    : window_(CreateWindowExW(0, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_CLIPSIBLINGS |
                                  ES_LEFT | ES_AUTOHSCROLL,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr)),
      events_(*this, boundary) {
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // no limit of the field's own
  SetWindowSubclass(Handle(), &Win32Edit::SubclassProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
}

const std::u16string& Win32Edit::Text() const {
  // The logic reads a field several times for each key; a field of a million characters is
  // copied only when it has changed since.
  if (!textCurrent_) {
    const int length = GetWindowTextLengthW(Handle());
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(Handle(), buffer.data(), length + 1);
    text_ = FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(copied)));
    textCurrent_ = true;
  }
  return text_;
}

void Win32Edit::SetText(std::u16string_view value) {
  events_.ProgramWrite(value, [this, value] {
    SetWindowTextW(Handle(), ToWide(value).c_str());
    textCurrent_ = false;
  });
}

void Win32Edit::TextChanged() {
  textCurrent_ = false;
  events_.TextChanged();
}

bool Win32Edit::Enabled() const {
  return IsWindowEnabled(Handle()) != FALSE;
}

void Win32Edit::SetEnabled(bool value) {
  SetControlEnabled(Handle(), value);
}

void Win32Edit::SetFocus() {
  FocusControl(Handle());
}

bool Win32Edit::Focused() const {
  return HoldsFocus(Handle());
}

LRESULT CALLBACK Win32Edit::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR /*id*/, DWORD_PTR self) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &Win32Edit::SubclassProc, kSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  return reinterpret_cast<Win32Edit*>(self)->HandleMessage(message, wParam, lParam);
}

LRESULT Win32Edit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = Handle();
  switch (message) {
    case WM_CHAR: {
      auto key = static_cast<char16_t>(wParam);
      if (!Filter(key)) {
        return 0;
      }
      return DefSubclassProc(window, message, key, lParam);
    }
    case WM_SETTEXT:
      // Also from outside the program; EN_CHANGE reports every other change.
      textCurrent_ = false;
      break;
    case WM_PASTE:
      PasteClipboard();
      return 0;
    case WM_KEYDOWN:
      // Shift+Insert pastes with Ctrl held too, as the control's own handling does.
      if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0) {
        PasteClipboard();
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      ShowContextMenu(lParam);
      return 0;
    case WM_NCPAINT: {
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      DrawFrame();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

bool Win32Edit::Filter(char16_t& key) {
  const std::u16string passed = events_.Typed(std::u16string_view(&key, 1));
  if (passed.empty()) {
    return false;
  }
  key = passed.front();
  return true;
}

void Win32Edit::PasteClipboard() {
  PasteText(ReadClipboardText(GetParent(Handle())));
}

void Win32Edit::PasteText(std::u16string_view text) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  const std::optional<std::u16string_view> kept = controls::PasteReplacement(text, start != end);
  if (!kept) {
    return;
  }
  const std::wstring wide = ToWide(*kept);
  SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void Win32Edit::ShowContextMenu(LPARAM position) {
  const HWND window = Handle();
  if (GetFocus() != window) {
    ::SetFocus(window);
  }
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selection = start != end;
  const bool canPaste = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
  const bool canUndo = SendMessageW(window, EM_CANUNDO, 0, 0) != 0;
  const auto flag = [](bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); };

  const MenuHandle menu(CreatePopupMenu());
  AppendMenuW(menu.Get(), flag(canUndo), kUndo, L"&Undo\tAlt+Backspace");
  AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.Get(), flag(selection), kCut, L"Cu&t\tShift+Del");
  AppendMenuW(menu.Get(), flag(selection), kCopy, L"&Copy\tCtrl+Ins");
  AppendMenuW(menu.Get(), flag(canPaste), kPaste, L"&Paste\tShift+Ins");
  AppendMenuW(menu.Get(), flag(selection), kDelete, L"&Delete\tDel");
  AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.Get(), flag(GetWindowTextLengthW(window) > 0), kSelectAll, L"Select &All");

  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {  // from the keyboard: at the field
    RECT bounds{};
    GetWindowRect(window, &bounds);
    at = {bounds.left, bounds.bottom};
  }
  const auto command = static_cast<UINT>(TrackPopupMenu(
      menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
  switch (command) {
    case kUndo:
      SendMessageW(window, EM_UNDO, 0, 0);
      break;
    case kCut:
      SendMessageW(window, WM_CUT, 0, 0);
      break;
    case kCopy:
      SendMessageW(window, WM_COPY, 0, 0);
      break;
    case kPaste:
      PasteClipboard();
      break;
    case kDelete:
      SendMessageW(window, WM_CLEAR, 0, 0);
      break;
    case kSelectAll:
      SendMessageW(window, EM_SETSEL, 0, -1);
      break;
    default:
      break;
  }
}

void Win32Edit::DrawFrame() {
  // The one-pixel border in the dark style's colours: a light underline, the accent when the
  // field has the focus, flat grey when it is disabled.
  const HWND window = Handle();
  const DeviceContext dc(window, DeviceContext::Kind::Window);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const bool enabled = IsWindowEnabled(window) != FALSE;
  const std::uint32_t side = enabled ? palette::kFrame : palette::kDisabledFrame;
  const std::uint32_t bottom = !enabled               ? palette::kDisabledFrame
                               : GetFocus() == window ? palette::kAccent
                                                      : palette::kFieldUnderline;
  const BrushHandle sideBrush(SolidBrush(side));
  const BrushHandle bottomBrush(SolidBrush(bottom));
  const RECT outline{0, 0, width, height};
  FrameRect(dc.Get(), &outline, sideBrush.Get());
  const RECT underline{0, height - 1, width, height};
  FillRect(dc.Get(), &underline, bottomBrush.Get());
}

}  // namespace win32ui
