#pragma once
// An entry field backed by a native EDIT control. Typed characters (WM_CHAR) pass OnKeyPress one
// code unit at a time before the control applies them; pasted text (Shift+Insert, WM_PASTE, the
// context menu, a drop) passes no filter, but only its first line is kept, as in a one-line field.
// The user's changes run OnChange through the event boundary, the program's writes run it directly.
//
// The native control lays out and draws its whole text on every change and drawing, in a time
// that grows with the square of the length. From controls::kLongText code units on, the field
// holds the text itself and the control holds none: the field draws the part around the caret
// in the control's font and colours, and does the keys, mouse, clipboard and selection messages
// the control would (WM_GETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, WM_COPY, ... from anyone
// still see the whole text). Below that length the text goes back to the control.
//
// The control's undo is one level that toggles, and cannot reach a text it does not hold: the
// changes the field makes itself (on a long text, and those that cross the length) are recorded
// in a controls::EditHistory and undone one level at a time as the control would; a change the
// control makes forgets them, so the control's undo and the field's never both have a step.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "controls/Edit.h"
#include "controls/EditEvents.h"
#include "controls/EditHistory.h"
#include "controls/EventBoundary.h"
#include "win32/DropRegistration.h"
#include "win32/EditDropTarget.h"
#include "win32/OwnedHandle.h"

namespace win32ui {

class Win32Edit final : public controls::Edit {
 public:
  // Creates the control as a child of the parent with the given id; assistive technology names
  // it accessibleName.
  Win32Edit(HWND parent, int id, std::u16string_view accessibleName,
            controls::EventBoundary& boundary);
  Win32Edit(const Win32Edit&) = delete;
  Win32Edit& operator=(const Win32Edit&) = delete;

  const std::u16string& Text() const override;
  void SetText(std::u16string_view value) override;
  bool Enabled() const override;
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override;

  HWND Handle() const { return window_.Get(); }
  // The parent's EN_CHANGE notification, sent for every change of the text.
  void TextChanged();
  // Replaces the selection by the first line of the text, as the user's paste does.
  void PasteText(std::u16string_view text);
  // The text position nearest to a point of the field's client area.
  std::size_t PositionAt(POINT point) const;
  // The selection's start and end, in either mode.
  std::pair<std::size_t, std::size_t> Selection() const;
  // Whether the field holds its text itself (see above).
  bool HoldsLongText() const { return long_; }
  // What OLE calls when text is dragged onto the field.
  IDropTarget& DropTarget() { return dropTarget_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Runs OnKeyPress through the boundary; returns whether the character passed.
  bool Filter(char16_t& key);
  void PasteClipboard();
  void ShowContextMenu(LPARAM position);
  void DrawFrame();
  // Puts text in the field with the caret at caret and the anchor of the selection at anchor,
  // in the mode its length calls for, and reports the change.
  void Store(std::u16string text, std::size_t anchor, std::size_t caret);
  // Replaces the selection by text, the caret after it, as typed or pasted.
  void ReplaceSelection(std::u16string_view text);
  // The same, recorded as a change of that kind made with that caret and selection.
  void ReplaceSelection(std::u16string_view text, controls::TextEdit::Kind kind,
                        const controls::EditSelection& before);
  // The caret and selection, the caret at the selection's end on a short text.
  controls::EditSelection CaretAndSelection() const;
  // Whether the undo is the field's rather than the control's.
  bool OwnsUndo() const { return long_ || history_.CanToggle(); }
  // Undoes the field's last step, or redoes it when the last undo undid it.
  void Undo();
  // The control's own text set without a change being reported.
  void SetNativeText(const std::wstring& text);
  void EnterLongMode();
  // What the field does itself while it holds a long text; nullopt for what the control does.
  std::optional<LRESULT> HandleLong(UINT message, WPARAM wParam, LPARAM lParam);
  bool LongKey(WPARAM key);
  bool LongCharacter(char16_t key);
  void MoveCaret(std::size_t position, bool extend);
  void CopySelection() const;
  void DeleteSelectionOr(std::size_t position);
  void PaintLong();
  // The distance from the first shown position to position, in pixels of the control's font.
  int Offset(HDC dc, std::size_t position) const;
  RECT TextArea() const;

  WindowHandle window_;
  controls::EditEvents events_;
  controls::EventBoundary& boundary_;
  std::wstring accessibleName_;
  EditDropTarget dropTarget_{*this};
  DropRegistration dropRegistration_{window_.Get(), dropTarget_};  // revoked before the window goes
  mutable std::u16string text_;  // what Text returned last; the whole text in long mode
  // text_ is the control's text: no change was reported since it was read (EN_CHANGE, a write).
  mutable bool textCurrent_ = false;
  bool long_ = false;              // the text is held in text_ and the control holds none
  bool swapping_ = false;          // the control's text is being swapped: no change to report
  std::size_t anchor_ = 0;         // long mode: the end of the selection that stays
  std::size_t caret_ = 0;          // long mode: the caret, the end of the selection that moves
  mutable std::size_t first_ = 0;  // long mode: the first position drawn
  bool dragging_ = false;          // long mode: the left button selects
  // The changes the field made itself since the control last changed the text.
  controls::EditHistory history_;
};

}  // namespace win32ui
