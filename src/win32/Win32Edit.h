#pragma once
// An entry field backed by a native EDIT control. Typed characters (WM_CHAR) pass OnKeyPress one
// code unit at a time before the control applies them; pasted text (Shift+Insert, WM_PASTE, the
// context menu, a drop) passes no filter, but only its first line is kept, as in a one-line field.
// The user's changes run OnChange through the event boundary, the program's writes run it directly.

#include <windows.h>

#include <string>

#include "controls/Edit.h"
#include "controls/EditEvents.h"
#include "controls/EventBoundary.h"
#include "win32/DropRegistration.h"
#include "win32/EditDropTarget.h"
#include "win32/OwnedHandle.h"

namespace win32ui {

class Win32Edit final : public controls::Edit {
 public:
  // Creates the control as a child of the parent with the given id.
  Win32Edit(HWND parent, int id, controls::EventBoundary& boundary);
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

  WindowHandle window_;
  controls::EditEvents events_;
  EditDropTarget dropTarget_{*this};
  DropRegistration dropRegistration_{window_.Get(), dropTarget_};  // revoked before the window goes
  mutable std::u16string text_;                                    // what Text returned last
  // text_ is the control's text: no change was reported since it was read (EN_CHANGE, a write).
  mutable bool textCurrent_ = false;
};

}  // namespace win32ui
