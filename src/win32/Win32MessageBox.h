#pragma once
// A message box of the program's own in the dark look: the error icon where asked, the whole
// message in a read-only view that scrolls where the message is taller than half the screen and
// whose text can be selected and copied, and one OK button that has the focus. Enter, Escape and
// Space close it. It is modal to its owner, or to the whole thread without one.
//
// Up to controls::kLongMessage characters the view is a multiline EDIT. It lays out the whole text
// up front, and a run without line breaks costs it the square of its length: the message goes in
// as lines of at most kPiece characters, and a copy gives the message as it is, without the
// breaks between the pieces. A longer message would keep the EDIT busy for seconds to a minute;
// it goes into a Win32MessageView, which lays out lazily and draws only what it shows.
// As in Windows' own box, the view is the child 0xFFFF and the icon the child 0x14.

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/OwnedHandle.h"
#include "win32/Win32MessageView.h"

namespace win32ui {

class Win32MessageBox {
 public:
  enum class Icon { None, Error };

  // Shows the box and returns once the user has closed it.
  static void Show(HWND owner, std::u16string_view caption, std::u16string_view message, Icon icon);

  static constexpr std::size_t kPiece = 256;

  Win32MessageBox(const Win32MessageBox&) = delete;
  Win32MessageBox& operator=(const Win32MessageBox&) = delete;

 private:
  Win32MessageBox(HWND owner, std::u16string_view message);
  ~Win32MessageBox();

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Create(std::u16string_view caption, Icon icon);
  void CreateEditView();
  // The EDIT's width and height for the message, within the largest; the EDIT gets its text.
  std::pair<int, int> FitEditView(int maxWidth, int maxHeight, int scrollBar);
  void Layout(Icon icon);
  void DrawButton(const DRAWITEMSTRUCT& item) const;
  // The message's part that the view shows between two of its positions.
  std::u16string MessageBetween(DWORD from, DWORD to) const;
  void CopySelection() const;
  void RunModal();

  HWND owner_;
  std::u16string message_;
  std::wstring shown_;                    // the pieces, joined by CR LF
  std::vector<std::size_t> shownStarts_;  // where each line of shown_ starts in shown_
  std::vector<std::size_t> starts_;       // and in the message
  int dpi_;
  BrushHandle background_;
  FontHandle font_;
  WindowHandle window_;                         // before the font and brush it draws with go
  std::unique_ptr<Win32MessageView> longView_;  // a long message's view, before the box goes
  HWND icon_ = nullptr;
  HWND view_ = nullptr;
  HWND ok_ = nullptr;
  bool done_ = false;
};

}  // namespace win32ui
