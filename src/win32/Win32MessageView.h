#pragma once
// The message view of a box whose message is too long for a multiline EDIT, which lays out the
// whole text up front: this view wraps the text to its width in one pass over the font's widths
// (controls/LineBreaks.h) and draws only the lines it shows. It scrolls with its bar, the wheel
// and the keys (Up, Down, PgUp, PgDn, Home, End, Ctrl+Home, Ctrl+End); its text is selected with
// the mouse (click, drag, Shift+click) or Ctrl+A and copied with Ctrl+C, Ctrl+Insert or WM_COPY.
// As an EDIT does, it answers WM_GETTEXT, EM_SETSEL and EM_GETSEL, and it draws into the DC of
// WM_PRINTCLIENT.

#include <windows.h>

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
  // The position of the text under a point of the client area.
  std::size_t PositionAt(POINT point) const;
  void Select(std::size_t anchor, std::size_t caret);
  void CopySelection() const;
  void OnKey(WPARAM key);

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
  int wheel_ = 0;  // wheel turns short of a line
  bool focused_ = false;
  BrushHandle background_;
  BrushHandle focusFrame_;
  WindowHandle window_;
};

}  // namespace win32ui
