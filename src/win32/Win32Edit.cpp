/*
 * Runs a one-line field in one of two modes. A short text lives in the native EDIT control and
 * text_ is a cache of it; from controls::kLongText units on, text_ holds the text, the control is
 * kept empty, and the code here does the keys, mouse, selection and painting. Store picks the mode
 * by length, and EnterLongMode covers text that grew inside the control. A message passes
 * HandleMessage first, then HandleLong in long mode, then the control. swapping_ marks writes that
 * merely move text between the modes, so that they are not taken for changes.
 */
#include "win32/Win32Edit.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "controls/EditEvents.h"
#include "controls/LongText.h"
#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/FocusRules.h"
#include "win32/NamedAccessible.h"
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

bool KeyHeld(int key) {
  return GetKeyState(key) < 0;
}

// No glyph is narrower than a pixel, so this many characters from the first one drawn fill the
// field's width.
std::size_t Span(const RECT& area) {
  // At least 64, so that a very narrow field or one without a size yet still gives a count: 300
  // pixels give 300, 0 pixels give 64.
  return static_cast<std::size_t>(std::max<LONG>(area.right - area.left, 64));
}

}  // namespace

Win32Edit::Win32Edit(HWND parent, int id, std::u16string_view accessibleName,
                     controls::EventBoundary& boundary)
    : window_(CreateWindowExW(0, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_CLIPSIBLINGS |
                                  ES_LEFT | ES_AUTOHSCROLL,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr)),
      events_(*this, boundary),
      boundary_(boundary),
      accessibleName_(ToWide(accessibleName)) {
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // no limit of the field's own
  // The object's address comes back with each message, so the object must stay where it is while
  // the window lives.
  SetWindowSubclass(Handle(), &Win32Edit::SubclassProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
}

// In long mode text_ is the text itself and is returned at once; in short mode it is refilled when
// textCurrent_ is false. The reference follows later edits, so copy the text before changing the
// field.
const std::u16string& Win32Edit::Text() const {
  // The logic reads a field several times for each key; a field of a million characters is
  // copied only when it has changed since.
  if (!long_ && !textCurrent_) {
    const int length = GetWindowTextLengthW(Handle());
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(Handle(), buffer.data(), length + 1);
    text_ = FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(copied)));
    textCurrent_ = true;
  }
  return text_;
}

void Win32Edit::SetText(std::u16string_view value) {
  history_.Clear();  // as the control's own write does
  events_.ProgramWrite(value, [this, value] {
    // A field in long mode goes through Store even for a short value, because Store is what hands
    // the text back to the control.
    if (long_ || value.size() >= controls::kLongText) {
      Store(std::u16string(value), 0, 0);
      return;
    }
    SetWindowTextW(Handle(), ToWide(value).c_str());
    textCurrent_ = false;
  });
}

void Win32Edit::TextChanged() {
  // Swapped texts are no change; in long mode the control holds nothing to change.
  if (swapping_ || long_) {
    return;
  }
  textCurrent_ = false;
  history_.Clear();  // the control's undo has the step now
  // Checked after each change, since typing grows the text inside the control. The switch comes
  // before the event, so whoever reads the field then already gets it from text_.
  if (static_cast<std::size_t>(GetWindowTextLengthW(Handle())) >= controls::kLongText) {
    EnterLongMode();  // typed up to the length, or written by someone else
  }
  events_.TextChanged();
}

std::pair<std::size_t, std::size_t> Win32Edit::Selection() const {
  // The anchor lies after the caret when the selection was made leftwards: anchor 9 and caret 4
  // give 4 and 9.
  if (long_) {
    return std::minmax(anchor_, caret_);
  }
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Applies the replacements in the order given, each position counting in the text as the earlier
// ones left it, then sets the selection that belongs to the result. Does nothing when the history
// has no step. The length may cross the limit in either direction, and Store changes the mode to
// suit.
void Win32Edit::Undo() {
  const std::optional<controls::EditHistory::Change> change = history_.Toggle();
  if (!change) {
    return;
  }
  std::u16string text = Text();
  for (const controls::EditHistory::Replacement& replacement : change->replacements) {
    text.replace(replacement.position, replacement.length, replacement.text);
  }
  Store(std::move(text), change->selection.start, change->selection.end);
}

// The flag lets WM_SETTEXT through to the control without clearing the history, and makes
// TextChanged ignore the notification that follows.
void Win32Edit::SetNativeText(const std::wstring& text) {
  swapping_ = true;
  SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  swapping_ = false;
}

void Win32Edit::EnterLongMode() {
  // Both are read while long_ is still false; after that they would answer from the fields being
  // filled here.
  const auto [start, end] = Selection();
  std::u16string text = Text();
  long_ = true;
  text_ = std::move(text);
  textCurrent_ = true;
  anchor_ = start;
  // EM_GETSEL does not tell at which end the caret stands, so it is taken to be the right one.
  caret_ = end;
  first_ = 0;
  SetNativeText(L"");
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Replaces the whole text, chooses the mode by its length and reports the change once. Positions
// past the end are clamped. The history is the callers' business: SetText clears it,
// ReplaceSelection records a step first, Undo toggles it.
void Win32Edit::Store(std::u16string text, std::size_t anchor, std::size_t caret) {
  anchor = std::min(anchor, text.size());
  caret = std::min(caret, text.size());
  if (text.size() >= controls::kLongText) {
    if (!long_) {
      long_ = true;
      first_ = 0;
      SetNativeText(L"");
    }
    text_ = std::move(text);
    textCurrent_ = true;
    anchor_ = anchor;
    caret_ = caret;
    InvalidateRect(Handle(), nullptr, TRUE);
  } else {
    // long_ goes off first, so that EM_SETSEL below reaches the control and not HandleLong.
    long_ = false;
    SetNativeText(ToWide(text));
    textCurrent_ = false;
    SendMessageW(Handle(), EM_SETSEL, anchor, caret);
  }
  // SetNativeText silences the control's own report, so the change is announced here.
  events_.TextChanged();
}

controls::EditSelection Win32Edit::CaretAndSelection() const {
  const auto [start, end] = Selection();
  return {long_ ? caret_ : end, start, end};
}

// Chooses the kind from the selection alone; DeleteSelectionOr calls the other overload to name
// Backspace and Delete.
void Win32Edit::ReplaceSelection(std::u16string_view text) {
  const controls::EditSelection before = CaretAndSelection();
  ReplaceSelection(text,
                   before.start != before.end ? controls::TextEdit::Kind::Selection
                                              : controls::TextEdit::Kind::Insert,
                   before);
}

// Records the step before the text changes, since edit.removed is read from it. In "abcdef" with 2
// to 4 selected, inserting "X" removes "cd", gives "abXef" and puts the caret at 2 + 1 = 3.
void Win32Edit::ReplaceSelection(std::u16string_view text, controls::TextEdit::Kind kind,
                                 const controls::EditSelection& before) {
  const auto [start, end] = Selection();
  const std::size_t caret = start + text.size();
  controls::TextEdit edit;
  edit.kind = kind;
  edit.position = start;
  edit.removed = Text().substr(start, end - start);
  edit.inserted = text;
  edit.before = before;
  edit.cursorAfter = caret;
  history_.Record(std::move(edit));
  // The resulting length is tested, not the present one. A deletion that brings it below the limit
  // goes on to Store, which returns the text to the control.
  if (long_ && Text().size() - (end - start) + text.size() >= controls::kLongText) {
    text_.replace(start, end - start, text);  // in place: no copy of a megabyte per key
    anchor_ = caret;
    caret_ = caret;
    InvalidateRect(Handle(), nullptr, TRUE);
    events_.TextChanged();
    return;
  }
  const std::u16string& old = Text();
  std::u16string next;
  next.reserve(old.size() - (end - start) + text.size());
  next.append(old, 0, start).append(text).append(old, end);
  Store(std::move(next), caret, caret);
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
  // Handled before self is used, so the object is not touched for the window's last message.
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
      // The filter may refuse the character or change it. It runs before either mode sees the key,
      // so both get the same input.
      if (!Filter(key)) {
        return 0;
      }
      if (key == 0x1A && OwnsUndo()) {  // Ctrl+Z
        Undo();
        return 0;
      }
      if (long_) {
        LongCharacter(key);
        return 0;
      }
      return DefSubclassProc(window, message, key, lParam);
    }
    case WM_SETTEXT: {
      // Also from outside the program; EN_CHANGE reports every other change.
      if (swapping_) {
        break;
      }
      const auto* value = reinterpret_cast<const wchar_t*>(lParam);
      const std::wstring_view wide = value != nullptr ? std::wstring_view(value) : L"";
      history_.Clear();
      // A long value is kept from the control and stored here, with the caret at the start; TRUE
      // tells the sender that it was set.
      if (long_ || wide.size() >= controls::kLongText) {
        Store(FromWide(wide), 0, 0);
        return TRUE;
      }
      // Marked stale before the control changes, so that a read during its notifications fetches
      // the new text.
      textCurrent_ = false;
      break;
    }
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
    case WM_SYSKEYDOWN:
      // Alt+Backspace, which the control undoes with.
      if (wParam == VK_BACK && (HIWORD(lParam) & KF_ALTDOWN) != 0 && OwnsUndo()) {
        Undo();
        return 0;
      }
      break;
    case EM_CANUNDO:
      if (OwnsUndo()) {
        return history_.CanToggle() ? TRUE : FALSE;
      }
      break;
    case EM_UNDO:
    case WM_UNDO:
      if (OwnsUndo()) {
        Undo();
        return TRUE;
      }
      break;
    case EM_EMPTYUNDOBUFFER:
      history_.Clear();
      break;
    case WM_GETOBJECT:
      // Named by the definition, not by the label that happens to stand before the field.
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (const LRESULT named = NamedClientObject(window, wParam, accessibleName_); named != 0) {
          return named;
        }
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
      // The frame's colours depend on focus and enabled state, so it is redrawn once the control
      // has taken the new state; RDW_FRAME brings the WM_NCPAINT.
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return result;
    }
    default:
      break;
  }
  // While swapping_ is set, messages the control sends itself get its own answers, not those of
  // text_.
  if (long_ && !swapping_) {
    if (const std::optional<LRESULT> result = HandleLong(message, wParam, lParam)) {
      return *result;
    }
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Stands in for the control in long mode. An empty result means the message is not handled here
// and goes on to the control.
std::optional<LRESULT> Win32Edit::HandleLong(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = Handle();
  switch (message) {
    case WM_PAINT:
      PaintLong();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the drawing fills the whole area
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text_.size());
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      if (buffer == nullptr || wParam == 0) {
        return 0;
      }
      // wParam counts the terminator: a buffer of 5 takes at most 4 units and then the zero.
      const std::size_t copied = std::min<std::size_t>(wParam - 1, text_.size());
      std::copy_n(text_.begin(), copied, buffer);
      buffer[copied] = L'\0';
      return static_cast<LRESULT>(copied);
    }
    case EM_GETSEL: {
      const auto [start, end] = Selection();
      if (auto* out = reinterpret_cast<DWORD*>(wParam)) {
        *out = static_cast<DWORD>(start);
      }
      if (auto* out = reinterpret_cast<DWORD*>(lParam)) {
        *out = static_cast<DWORD>(end);
      }
      // As the control does: -1 once a position does not fit in a word.
      return end > 0xFFFF ? -1 : MAKELRESULT(start, end);
    }
    case EM_SETSEL: {
      // A start of -1 drops the selection, and a negative end means the end of the text: 0 and -1,
      // which the menu's Select All sends, select everything.
      const auto start = static_cast<int>(wParam);
      const auto end = static_cast<int>(lParam);
      if (start == -1) {
        anchor_ = caret_;  // only the selection goes
      } else {
        anchor_ = std::min<std::size_t>(static_cast<std::size_t>(start), text_.size());
        caret_ = end < 0 ? text_.size()
                         : std::min<std::size_t>(static_cast<std::size_t>(end), text_.size());
      }
      history_.Separate();
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case EM_REPLACESEL: {
      const auto* value = reinterpret_cast<const wchar_t*>(lParam);
      ReplaceSelection(FromWide(value != nullptr ? std::wstring_view(value) : L""));
      if (wParam == FALSE) {
        history_.Clear();  // a replacement that cannot be undone
      }
      return 0;
    }
    case EM_CHARFROMPOS: {
      const std::size_t position =
          PositionAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return static_cast<LRESULT>(std::min<std::size_t>(position, 0xFFFF));
    }
    case WM_COPY:
      CopySelection();
      return 0;
    case WM_CUT:
      CopySelection();
      // With no selection this removes nothing, as the position passed is the caret's own.
      DeleteSelectionOr(caret_);
      return 0;
    case WM_CLEAR:
      DeleteSelectionOr(caret_);
      return 0;
    case WM_KEYDOWN:
      if (LongKey(wParam)) {
        return 0;
      }
      return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The control never sees the click in long mode, so the focus has to be taken here.
      if (GetFocus() != window) {
        ::SetFocus(window);
      }
      const std::size_t position =
          PositionAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      if (message == WM_LBUTTONDBLCLK) {
        const auto [start, end] = controls::WordAround(text_, position);
        anchor_ = start;
        caret_ = end;
        history_.Separate();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      }
      SetCapture(window);
      dragging_ = true;
      MoveCaret(position, (wParam & MK_SHIFT) != 0);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        // With the mouse captured the pointer may be outside the field. The casts to short keep a
        // negative x: 0xFFFB means -5, not 65531.
        MoveCaret(PositionAt(POINT{static_cast<short>(LOWORD(lParam)),
                                   static_cast<short>(HIWORD(lParam))}),
                  true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back here.
        dragging_ = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return 0;
    case WM_SIZE:
    case WM_SETFONT: {
      // The control still keeps the font and the margins in long mode, and the drawing asks it for
      // them.
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    default:
      return std::nullopt;
  }
}

// Returns true for a key that is dealt with, even if it changes nothing, so that the emptied
// control does not act on it. False passes the key on.
bool Win32Edit::LongKey(WPARAM key) {
  // The control's own keys, as it does them on a short text.
  const bool shift = KeyHeld(VK_SHIFT);
  const bool control = KeyHeld(VK_CONTROL);
  switch (key) {
    case VK_LEFT:
      MoveCaret(control ? controls::PreviousWord(text_, caret_)
                        : controls::PreviousCharacter(text_, caret_),
                shift);
      return true;
    case VK_RIGHT:
      MoveCaret(
          control ? controls::NextWord(text_, caret_) : controls::NextCharacter(text_, caret_),
          shift);
      return true;
    case VK_HOME:
      MoveCaret(0, shift);
      return true;
    case VK_END:
      MoveCaret(text_.size(), shift);
      return true;
    case VK_DELETE:
      if (shift && control) {
        return true;
      }
      // With a selection, Delete removes it and Shift+Delete copies it first. Without one, Shift
      // deletes the character before the caret, Ctrl everything after it, and the plain key the
      // character after it.
      if (anchor_ != caret_) {
        if (shift) {
          CopySelection();
        }
        DeleteSelectionOr(caret_);
      } else if (shift) {
        DeleteSelectionOr(controls::PreviousCharacter(text_, caret_));
      } else if (control) {
        DeleteSelectionOr(text_.size());
      } else {
        DeleteSelectionOr(controls::NextCharacter(text_, caret_));
      }
      return true;
    case VK_INSERT:
      // HandleMessage has already taken Shift+Insert, so this is Ctrl+Insert, which copies.
      if (control && !shift) {
        CopySelection();
      }
      return true;
    case 'A':
      if (control) {
        anchor_ = 0;
        caret_ = text_.size();
        history_.Separate();
        InvalidateRect(Handle(), nullptr, TRUE);
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Takes each character it is given, so none reaches the control in long mode. Control characters
// without a case here are dropped; the others replace the selection.
bool Win32Edit::LongCharacter(char16_t key) {
  switch (key) {
    case 0x03:  // Ctrl+C
      CopySelection();
      return true;
    case 0x16:  // Ctrl+V
      PasteClipboard();
      return true;
    case 0x18:  // Ctrl+X
      CopySelection();
      DeleteSelectionOr(caret_);
      return true;
    case VK_BACK:
      // Ctrl+H arrives with the same code as Backspace, but with Ctrl held, and deletes nothing.
      if (!KeyHeld(VK_CONTROL)) {
        DeleteSelectionOr(controls::PreviousCharacter(text_, caret_));
      }
      return true;
    default:
      // 0x7F is what Ctrl+Backspace sends; it must not get into the text as a character.
      if (key >= u' ' && key != 0x7F) {
        ReplaceSelection(std::u16string_view(&key, 1));
      }
      return true;
  }
}

// Without extend the anchor follows the caret and no selection is left; with it the anchor stays
// and the selection runs from there to the new caret. Positions past the end are clamped.
void Win32Edit::MoveCaret(std::size_t position, bool extend) {
  caret_ = std::min(position, text_.size());
  if (!extend) {
    anchor_ = caret_;
  }
  history_.Separate();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32Edit::CopySelection() const {
  const auto [start, end] = Selection();
  if (start == end) {
    return;
  }
  Win32Clipboard clipboard;
  clipboard.SetOwner(Handle());
  const std::u16string selected = text_.substr(start, end - start);
  // SetAsText throws when the clipboard cannot be opened, and an exception must not leave through
  // the window procedure, so the boundary makes the call.
  boundary_.Dispatch([&clipboard, &selected] { clipboard.SetAsText(selected); });
}

// Deletes the selection or, without one, the text between the caret and position. For the latter
// it moves the anchor to position, which makes that range the selection: caret 5 and position 4
// select 4 to 5 and count as Backspace. A position equal to the caret removes nothing.
void Win32Edit::DeleteSelectionOr(std::size_t position) {
  using Kind = controls::TextEdit::Kind;
  // Taken before the anchor moves, so that the recorded state has the caret without the selection
  // made up here.
  const controls::EditSelection before = CaretAndSelection();
  Kind kind = Kind::Selection;
  if (anchor_ == caret_) {
    kind = position < caret_ ? Kind::Backspace : Kind::Delete;
    anchor_ = position;
  }
  if (anchor_ != caret_) {
    ReplaceSelection(u"", kind, before);
  }
}

RECT Win32Edit::TextArea() const {
  RECT area{};
  GetClientRect(Handle(), &area);
  // The low word is the left margin, the high word the right one. A field narrower than its
  // margins gets width 0, not a negative width.
  const auto margins = static_cast<DWORD>(SendMessageW(Handle(), EM_GETMARGINS, 0, 0));
  area.left += LOWORD(margins);
  area.right = std::max(area.left, area.right - static_cast<LONG>(HIWORD(margins)));
  return area;
}

// Measures in pixels from the first character shown; positions up to it give 0. At most Span
// characters are measured, so the cost does not grow with the text.
int Win32Edit::Offset(HDC dc, std::size_t position) const {
  if (position <= first_) {
    return 0;
  }
  SIZE size{};
  const std::size_t count = std::min(position - first_, Span(TextArea()));
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text_.data() + first_),
                        static_cast<int>(count), &size);
  return size.cx;
}

std::size_t Win32Edit::PositionAt(POINT point) const {
  const HWND window = Handle();
  if (!long_) {
    const LRESULT found = SendMessageW(window, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
    return LOWORD(found);
  }
  const DeviceContext dc(window, DeviceContext::Kind::Client);
  // Without the field's font the widths would be those of the context's default font and would not
  // match the text as drawn.
  if (const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))) {
    const_cast<DeviceContext&>(dc).Select(font);
  }
  const RECT area = TextArea();
  const std::size_t count = std::min(text_.size() - std::min(first_, text_.size()), Span(area));
  if (count == 0) {
    return first_;
  }
  std::vector<INT> ends(count);
  SIZE size{};
  GetTextExtentExPointW(dc.Get(), reinterpret_cast<const wchar_t*>(text_.data() + first_),
                        static_cast<int>(count), 0, nullptr, ends.data(), &size);
  // The nearest boundary between characters.
  const int x = point.x - area.left;
  std::size_t position = 0;
  int left = 0;
  // Passes a character once x is right of its middle. With ends 10 and 20, x = 14 passes the first
  // (14 > 5) and stops at the second (14 is not above 15), giving 1.
  while (position < count && x > left + (ends[position] - left) / 2) {
    left = ends[position];
    ++position;
  }
  return controls::PreviousCharacter(text_, controls::NextCharacter(text_, first_ + position));
}

// The order matters: background, then first_ adjusted so that the caret shows, the text, the
// selection over it, and last the caret, because Offset counts from the new first_.
void Win32Edit::PaintLong() {
  const HWND window = Handle();
  DeviceContext paint(window, DeviceContext::Kind::Paint);
  const HDC dc = paint.Get();
  RECT client{};
  GetClientRect(window, &client);
  // The colours the parent gives the control itself: the dark palette's field.
  const bool enabled = IsWindowEnabled(window) != FALSE;
  // The parent can set the text colours in dc while it answers, so it is asked before any text is
  // drawn.
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(window), enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                   reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
  FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW));
  if (const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))) {
    paint.Select(font);
  }
  const RECT area = TextArea();
  const int width = static_cast<int>(area.right - area.left);
  const std::size_t span = Span(area);

  // Scroll only as far as the caret needs.
  first_ = controls::ShownFrom(std::min(first_, text_.size()), caret_, span);
  if (const std::size_t count = caret_ - first_; count > 0) {
    std::vector<INT> ends(count);
    SIZE size{};
    GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text_.data() + first_),
                          static_cast<int>(count), 0, nullptr, ends.data(), &size);
    const int total = ends.back();
    std::size_t skipped = 0;
    // Drops characters on the left until those up to the caret fit, keeping 2 pixels free. With
    // ten characters of 10 pixels and a width of 52, 100 must come down to 50, so 5 are skipped.
    while (skipped < count && total - (skipped == 0 ? 0 : ends[skipped - 1]) > width - 2) {
      ++skipped;
    }
    first_ = controls::PreviousCharacter(text_, controls::NextCharacter(text_, first_ + skipped));
  }

  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Centres the line: 21 pixels of height and 16 of text leave 5 / 2 = 2 above it. A font taller
  // than the field starts at the top.
  const int top = static_cast<int>(area.top) +
                  std::max(0, static_cast<int>(area.bottom - area.top - metrics.tmHeight) / 2);
  const std::size_t end = std::min(text_.size(), first_ + span);
  const auto* shown = reinterpret_cast<const wchar_t*>(text_.data());
  ExtTextOutW(dc, area.left, top, ETO_CLIPPED, &area, shown + first_,
              static_cast<UINT>(end - first_), nullptr);

  const bool focused = GetFocus() == window;
  const auto [selectionStart, selectionEnd] = Selection();
  // Cuts the selection to the part on show: with 100 to 900 selected and 300 to 600 shown, 300 to
  // 600 is marked.
  const std::size_t from = std::max(selectionStart, first_);
  const std::size_t to = std::min(selectionEnd, end);
  if (focused && from < to) {
    const int left = static_cast<int>(area.left) + Offset(dc, from);
    const RECT marked{std::max<LONG>(left, area.left), top,
                      std::min<LONG>(area.left + Offset(dc, to), area.right),
                      top + metrics.tmHeight};
    SetTextColor(dc, palette::ToColorRef(palette::kHighlightedText));
    SetBkColor(dc, palette::ToColorRef(palette::kHighlight));
    ExtTextOutW(dc, left, top, ETO_CLIPPED | ETO_OPAQUE, &marked, shown + from,
                static_cast<UINT>(to - from), nullptr);
  }
  if (focused) {
    SetCaretPos(static_cast<int>(area.left) + Offset(dc, caret_), top);
  }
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
  const auto [start, end] = Selection();
  const std::optional<std::u16string_view> kept = controls::PasteReplacement(text, start != end);
  if (!kept) {
    return;
  }
  // A paste that makes the text long never reaches the control.
  if (long_ || Text().size() - (end - start) + kept->size() >= controls::kLongText) {
    // This way records the step in history_, since the control's own undo knows nothing of a text
    // it does not hold.
    ReplaceSelection(*kept);
    return;
  }
  const std::wstring wide = ToWide(*kept);
  SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

// Asks and acts mostly through messages to its own window, so the menu works alike in both modes:
// the long text answers for itself and the control for a short one.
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
  // TPM_RETURNCMD returns the choice instead of sending WM_COMMAND. Closing the menu without one
  // gives 0, which is why the commands start at 1.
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
  // Drawn after the outline to cover its bottom row: a height of 24 gives row 23.
  const RECT underline{0, height - 1, width, height};
  FillRect(dc.Get(), &underline, bottomBrush.Get());
}

}  // namespace win32ui
