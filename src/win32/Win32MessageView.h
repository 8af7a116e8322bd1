#pragma once
// The message view of a box whose message is too long for a multiline EDIT, which lays out the
// whole text up front: this view wraps the text to its width in one pass over the font's widths
// (controls/LineBreaks.h) and draws only the lines it shows. It scrolls with its bar, the wheel
// and the keys, which move a caret as in a read-only EDIT (the arrows, Home, End, PgUp, PgDn, with
// Ctrl by words and to the ends); its text is selected with the mouse (click, drag, Shift+click,
// a double click on a word), Shift and the keys, or Ctrl+A and copied with Ctrl+C, Ctrl+Insert or
// WM_COPY.
// As an EDIT does, it answers WM_GETTEXT, EM_SETSEL and EM_GETSEL, and it draws into the DC of
// WM_PRINTCLIENT.

#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "win32/OwnedHandle.h"

namespace win32ui {

class Win32MessageView {
 public:
  // A child window of parent with the id; message and font must outlive the view.
  Win32MessageView(HWND parent, int id, std::u16string_view message, HFONT font);
  ~Win32MessageView();
  Win32MessageView(const Win32MessageView&) = delete;
  Win32MessageView& operator=(const Win32MessageView&) = delete;

  HWND Get() const { return window_.Get(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Wrap(int width);
  void Paint(HDC dc, const RECT& area) const;
  void ScrollTo(long long line);
  void UpdateScrollBar() const;
  int VisibleLines() const;
  std::size_t LineCount() const { return starts_.size(); }
  std::size_t LineStart(std::size_t line) const { return starts_[line]; }
  std::size_t LineEnd(std::size_t line) const;
  int WidthOf(std::size_t from, std::size_t to) const;
  // A caret's position and the line it is drawn on: at a wrap, the position ends one line and
  // starts the next, and the caret stays on the line it was put on (End, a click past a line).
  struct Place {
    std::size_t position;
    std::size_t line;
  };
  // The place under a point of the client area, and the one nearest x on a line.
  Place PlaceAt(POINT point) const;
  Place PlaceInLine(std::size_t line, int x) const;
  // A position where no line is asked for: at a wrap, on the line it starts.
  Place PlaceOf(std::size_t position) const;
  std::size_t LineOf(std::size_t position) const;
  void Select(std::size_t anchor, Place caret);
  void Select(std::size_t anchor, std::size_t caret) { Select(anchor, PlaceOf(caret)); }
  void CopySelection() const;
  void OnKey(WPARAM key);
  // Where a key moves the caret to, scrolling the view for PgUp and PgDn; none for a key that
  // moves nothing.
  std::optional<Place> KeyTarget(WPARAM key, bool control, bool shift);
  void ShowCaretLine();
  void PlaceCaret() const;

  std::u16string_view message_;
  HFONT font_;
  std::vector<int> widths_;  // of every UTF-16 unit in the font
  int astralWidth_ = 0;
  int lineHeight_ = 1;
  int padding_ = 0;
  int wrappedWidth_ = -1;
  std::vector<std::size_t> starts_{0};
  std::size_t top_ = 0;  // the first line shown
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t caretLine_ = 0;
  int wheel_ = 0;  // wheel turns short of a line
  bool focused_ = false;
  BrushHandle background_;
  BrushHandle focusFrame_;
  WindowHandle window_;
};

}  // namespace win32ui
