// The program's boxes: quoted input set apart, the program's own words left alone; the start-up
// failure's class, module and address before its message; the dark box modal to its owner,
// closed by Enter, Escape or Space, a message of megabytes scrolling and copied as it is, and a
// long message read with the keys and the mouse as in an EDIT.

#include <gtest/gtest.h>
#include <windows.h>

#include <oleacc.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Exceptions.h"
#include "win32/ApplicationError.h"
#include "win32/BoxReader.h"
#include "win32/DarkPalette.h"
#include "win32/HeldKeys.h"
#include "win32/Win32Clipboard.h"
#include "win32/Win32MessageDialogs.h"

namespace win32_test {
namespace {

// Shows the error and reads the text of the box that comes up, then answers it.
std::wstring ShownText(const std::u16string& message, rtl::QuotedPart quoted) {
  win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
  BoxReader reader(L"Kestrin box test");
  dialogs.ShowQuotingError(message, quoted);
  const SeenBox& seen = reader.Seen();
  EXPECT_TRUE(seen.found) << "no box came up";
  return seen.text;
}

TEST(Win32MessageDialogs, SetsTheQuotedInputApartFromTheWordsAroundIt) {
  const struct {
    const char* name;
    std::u16string message;
    rtl::QuotedPart quoted;
    std::wstring shown;
  } cases[] = {
      {"an override made visible",
       u"'\u202E12 volts is fine' is not valid.",
       {1, 17},
       L"'\\u202E12 volts is fine' is not valid."},
      {"right-to-left letters isolated",
       u"'\u05E9\u05DC' is not valid.",
       {1, 2},
       L"'\u2068\u05E9\u05DC\u2069' is not valid."},
      {"plain input as it is", u"'1,5' is not valid.", {1, 3}, L"'1,5' is not valid."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.message, c.quoted), c.shown) << c.name;
  }
}

TEST(ApplicationError, TheStartUpFailureBoxNamesTheErrorsClassModuleAndAddress) {
  struct ErrorCase {
    const char* name;
    void (*raise)();
    std::wstring className;
    std::wstring message;
  };
  const ErrorCase cases[] = {
      {"one of our own errors, by its class",
       [] { throw rtl::EResNotFound(u"Resource TForm1 not found"); }, L"EResNotFound",
       L"Resource TForm1 not found."},
      {"a foreign error, by the base class", [] { throw std::runtime_error("disk full."); },
       L"Exception", L"disk full."},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.raise();
      FAIL() << "nothing was thrown";
    } catch (const std::exception& error) {
      BoxReader reader(L"Application Error");
      win32ui::ReportApplicationError(error, u"C:\\Program Files\\Kestrin\\Kestrin.exe");
      const SeenBox& seen = reader.Seen();
      ASSERT_TRUE(seen.found) << "no box came up";
      EXPECT_TRUE(seen.icon);
      const std::wstring prefix = L"Exception " + c.className + L" in module Kestrin.exe at ";
      const std::size_t lineEnd = seen.text.find(L'\n');
      ASSERT_NE(lineEnd, std::wstring::npos)
          << "one line only: " << testing::PrintToString(seen.text);
      const std::wstring first = seen.text.substr(0, lineEnd);
      EXPECT_EQ(first.substr(0, prefix.size()), prefix);
      // The address: sixteen hexadecimal digits and a full stop.
      EXPECT_EQ(first.size(), prefix.size() + 17);
      EXPECT_EQ(first.back(), L'.');
      EXPECT_EQ(seen.text.substr(lineEnd + 1), c.message);
    }
  }
}

// An owner window for the boxes, as the main window is.
class Owner {
 public:
  Owner()
      : window_(CreateWindowExW(0, L"STATIC", L"box owner", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~Owner() { DestroyWindow(window_); }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_;
};

TEST(Win32MessageBox, EnterEscapeAndSpaceCloseTheBoxWhichIsModalToItsOwner) {
  const Owner owner;
  const struct {
    const char* name;
    BoxReader::Answer answer;
  } keys[] = {{"Enter", BoxReader::Answer::Return},
              {"Escape", BoxReader::Answer::Escape},
              {"Space", BoxReader::Answer::Space}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
    dialogs.SetOwner(owner.Get());
    BoxReader reader(L"Kestrin box test", owner.Get(), key.answer);
    dialogs.ShowError(u"Floating point division by zero.");
    const SeenBox& seen = reader.Seen();
    ASSERT_TRUE(seen.found) << "no box came up";
    EXPECT_TRUE(seen.closedByAnswer);
    EXPECT_TRUE(seen.icon);
    EXPECT_EQ(seen.text, L"Floating point division by zero.");
    EXPECT_FALSE(seen.enabledOwner) << "the owner took input while the box was up";
    EXPECT_NE(IsWindowEnabled(owner.Get()), FALSE);
  }
}

TEST(Win32MessageBox, AMessageOfMegabytesScrollsInADarkBoxAndCopiesAsItIs) {
  std::u16string message = u"'";
  for (int i = 0; i < 200000; ++i) {
    message += static_cast<char16_t>(u'0' + i % 10);
  }
  message += u"\n5' is not a valid floating point value.";
  const Owner owner;
  win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
  dialogs.SetOwner(owner.Get());
  bool scrolls = false;
  bool fitsHalfTheScreen = false;
  std::uint32_t background = 0;
  std::u16string copied;
  BoxReader reader(L"Kestrin box test", owner.Get(), BoxReader::Answer::Return, [&](HWND box) {
    const HWND view = GetDlgItem(box, 0xFFFF);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(view, static_cast<LONG>(OBJID_VSCROLL), &bar);
    scrolls = (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
    RECT bounds{};
    GetWindowRect(box, &bounds);
    fitsHalfTheScreen = bounds.bottom - bounds.top < GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    const HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(view)));
    LOGBRUSH colour{};
    GetObjectW(brush, sizeof(colour), &colour);
    background = colour.lbColor;
    DeleteDC(dc);
    SendMessageW(view, EM_SETSEL, 0, -1);
    SendMessageW(view, WM_COPY, 0, 0);
    copied = win32ui::ReadClipboardText(nullptr);
  });
  dialogs.ShowError(message);
  const SeenBox& seen = reader.Seen();
  ASSERT_TRUE(seen.found) << "no box came up";
  EXPECT_TRUE(seen.closedByAnswer);
  EXPECT_TRUE(scrolls) << "the message does not scroll";
  EXPECT_TRUE(fitsHalfTheScreen);
  EXPECT_EQ(background, win32ui::palette::ToColorRef(win32ui::palette::kWindow));
  EXPECT_TRUE(copied == message) << "the copy differs from the message";
  // Shown whole: only the breaks between the pieces are added.
  std::wstring shown = seen.text;
  std::erase(shown, L'\n');
  std::u16string expected = message;
  std::erase(expected, u'\n');
  EXPECT_TRUE(shown == std::wstring(expected.begin(), expected.end()));
}

// Keys held for the box's thread while the reading thread sends it key messages: the two threads
// share their key state while attached.
class HeldKeysOf {
 public:
  HeldKeysOf(DWORD boxThread, bool shift, bool control)
      : attached_(boxThread), keys_(shift, control) {}

 private:
  class Attached {
   public:
    explicit Attached(DWORD thread) : thread_(thread) {
      AttachThreadInput(GetCurrentThreadId(), thread_, TRUE);
    }
    ~Attached() { AttachThreadInput(GetCurrentThreadId(), thread_, FALSE); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

   private:
    DWORD thread_;
  };
  Attached attached_;  // before the keys, which are let go while still attached
  HeldKeys keys_;
};

// Whether the view draws something other than its background into a bitmap.
bool DrawsText(HWND view) {
  RECT client{};
  GetClientRect(view, &client);
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF background = win32ui::palette::ToColorRef(win32ui::palette::kWindow);
  int drawn = 0;
  for (int y = 0; y < client.bottom; y += 2) {
    for (int x = 0; x < client.right; x += 2) {
      drawn += GetPixel(dc, x, y) != background ? 1 : 0;
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return drawn > 20;
}

// A paste of millions of characters quoted whole in the error: the box comes up at once (the
// EDIT it had took a minute), Tab reaches the message, which scrolls to its last line, selects
// with the mouse and copies whole, and Enter or Escape close the box from it as from its button.
TEST(Win32MessageBox, AMessageOfMillionsOfCharactersComesUpAtOnceAndScrollsAndCopiesWhole) {
  std::u16string message = u"'";
  for (int i = 0; message.size() < 16'000'000; ++i) {
    message += static_cast<char16_t>(u'0' + i % 10);
    if (i % 4'000'000 == 3'999'999) {
      message += u"\r\n \U0001F600 ";
    }
  }
  message += u"' is not a valid floating point value.";
  const Owner owner;
  const DWORD boxThread = GetCurrentThreadId();
  const struct {
    const char* name;
    BoxReader::Answer answer;
  } keys[] = {{"Enter", BoxReader::Answer::Return}, {"Escape", BoxReader::Answer::Escape}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
    dialogs.SetOwner(owner.Get());
    bool drawn = false;
    SCROLLINFO before{};
    SCROLLINFO after{};
    std::u16string copied;
    std::u16string dragged;
    std::size_t draggedFrom = 0;
    std::size_t draggedTo = 0;
    bool tabbedToView = false;
    const auto inspect = [&](HWND box) {
      const HWND view = GetDlgItem(box, 0xFFFF);
      // Tab takes the focus from OK to the message.
      GUITHREADINFO gui{};
      gui.cbSize = sizeof(gui);
      GetGUIThreadInfo(boxThread, &gui);
      PostMessageW(gui.hwndFocus, WM_KEYDOWN, VK_TAB, 1);
      PostMessageW(gui.hwndFocus, WM_KEYUP, VK_TAB, 0xC0000001);
      for (int wait = 0; wait < 100 && !tabbedToView; ++wait) {
        Sleep(20);
        GetGUIThreadInfo(boxThread, &gui);
        tabbedToView = gui.hwndFocus == view;
      }
      drawn = DrawsText(view);
      before.cbSize = after.cbSize = sizeof(SCROLLINFO);
      before.fMask = after.fMask = SIF_ALL;
      GetScrollInfo(view, SB_VERT, &before);
      {
        const HeldKeysOf control(boxThread, false, true);
        SendMessageW(view, WM_KEYDOWN, VK_END, 1);
      }
      GetScrollInfo(view, SB_VERT, &after);
      // A click gives the view the focus, which the answer's key then goes to; a Shift+click at
      // the end of the last line shown, now the message's last, selects from it to the end.
      SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      RECT client{};
      GetClientRect(view, &client);
      const LPARAM end = MAKELPARAM(client.right - 2, client.bottom - 2);
      SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, end);
      SendMessageW(view, WM_LBUTTONUP, 0, end);
      DWORD from = 0;
      DWORD to = 0;
      SendMessageW(view, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      draggedFrom = from;
      draggedTo = to;
      SendMessageW(view, WM_COPY, 0, 0);
      dragged = win32ui::ReadClipboardText(nullptr);
      SendMessageW(view, WM_CHAR, 0x01, 1);  // Ctrl+A
      SendMessageW(view, WM_CHAR, 0x03, 1);  // Ctrl+C
      copied = win32ui::ReadClipboardText(nullptr);
    };
    BoxReader reader(L"Kestrin box test", owner.Get(), key.answer, inspect, 20'000);
    dialogs.ShowError(message);
    const SeenBox& seen = reader.Seen();
    ASSERT_TRUE(seen.found) << "no box came up in 20 s";
    EXPECT_TRUE(seen.closedByAnswer) << "the key did not close the box from its message";
    EXPECT_TRUE(drawn) << "the message view draws nothing";
    EXPECT_TRUE(tabbedToView) << "Tab does not reach the message";
    EXPECT_EQ(before.nPos, 0);
    EXPECT_GT(after.nMax, 100'000) << "the message is not laid out whole";
    EXPECT_EQ(after.nPos + static_cast<int>(after.nPage), after.nMax + 1)
        << "Ctrl+End does not show the last line";
    EXPECT_GT(draggedFrom, message.size() - 10'000) << "the click is not among the last lines";
    EXPECT_EQ(draggedTo, message.size());
    EXPECT_LT(draggedFrom, draggedTo);
    EXPECT_EQ(dragged.size(), draggedTo - draggedFrom);
    EXPECT_TRUE(dragged == message.substr(draggedFrom, dragged.size()))
        << "the copy of a selection differs from the message there";
    EXPECT_EQ(copied.size(), message.size());
    EXPECT_TRUE(copied == message) << "the copy differs from the message";
  }
}

// A key pressed in a view of the box's thread, with Shift and Ctrl as given.
void Press(DWORD boxThread, HWND view, WPARAM key, bool shift = false, bool control = false) {
  const HeldKeysOf held(boxThread, shift, control);
  SendMessageW(view, WM_KEYDOWN, key, 1);
}

std::pair<DWORD, DWORD> Selection(HWND view) {
  DWORD from = 0;
  DWORD to = 0;
  SendMessageW(view, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  return {from, to};
}

int TopLine(HWND view) {
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof(scroll);
  scroll.fMask = SIF_POS;
  GetScrollInfo(view, SB_VERT, &scroll);
  return scroll.nPos;
}

// A long message read with the keyboard, in the box's own view: the arrows move a caret as in a
// read-only EDIT, Shift selects, Ctrl goes by words and to the ends, a line break is one step, and
// a double click takes a word within its line; pages, the wheel and Ctrl+Insert too.
TEST(Win32MessageBox, TheKeysAndADoubleClickSelectInALongMessageAsInAnEdit) {
  std::u16string message;
  for (int i = 0; i < 1000; ++i) {
    message += u"alpha beta\r\n";  // short lines, which do not wrap
  }
  message += u"end";
  const DWORD size = static_cast<DWORD>(message.size());
  struct Key {
    WPARAM key;
    bool shift = false;
    bool control = false;
  };
  struct Case {
    const char* name;
    DWORD anchor;
    DWORD caret;
    std::vector<Key> keys;
    DWORD from;
    DWORD to;
    enum class View { Any, Top, End } shows = View::Any;  // the caret's line kept in view
  };
  using View = Case::View;
  const Key shiftRight{VK_RIGHT, true};
  const Case cases[] = {
      {"Right", 0, 0, {{VK_RIGHT}}, 1, 1},
      {"Shift+Right three times", 0, 0, {shiftRight, shiftRight, shiftRight}, 0, 3},
      {"Ctrl+Right", 0, 0, {{VK_RIGHT, false, true}}, 6, 6},
      {"Ctrl+Right from the last word to the line end", 6, 6, {{VK_RIGHT, false, true}}, 10, 10},
      {"Ctrl+Right over the line break", 10, 10, {{VK_RIGHT, false, true}}, 12, 12},
      {"Ctrl+Left back to the end of the line before", 12, 12, {{VK_LEFT, false, true}}, 10, 10},
      {"Right over CR LF", 10, 10, {{VK_RIGHT}}, 12, 12},
      {"Left over CR LF", 12, 12, {{VK_LEFT}}, 10, 10},
      {"End, then Shift+Home", 14, 14, {{VK_END}, {VK_HOME, true}}, 12, 22},
      {"Down keeps the column", 3, 3, {{VK_DOWN}}, 15, 15},
      {"Shift+Down", 3, 3, {{VK_DOWN, true}}, 3, 15},
      {"Up on the first line", 3, 3, {{VK_UP}}, 3, 3},
      {"Shift+Up back from the line below", 3, 15, {{VK_UP, true}}, 3, 3},
      {"Left ends a selection at its start", 2, 5, {{VK_LEFT}}, 2, 2},
      {"Right ends it at its end", 5, 2, {{VK_RIGHT}}, 5, 5},
      {"Ctrl alone leaves the selection", 2, 5, {{VK_CONTROL, false, true}}, 2, 5},
      {"Ctrl+Shift+End", 0, 0, {{VK_END, true, true}}, 0, size, View::End},
      {"Ctrl+End, then Ctrl+Shift+Home",
       0,
       0,
       {{VK_END, false, true}, {VK_HOME, true, true}},
       0,
       size,
       View::Top},
  };
  const Owner owner;
  const DWORD boxThread = GetCurrentThreadId();
  win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
  dialogs.SetOwner(owner.Get());
  std::vector<std::pair<DWORD, DWORD>> selections;
  std::vector<View> shown;
  bool caretInView = false;
  std::pair<DWORD, DWORD> firstWord;
  std::pair<DWORD, DWORD> lastWord;
  DWORD pagedDown = 0;
  int pagedTop = -1;
  DWORD pagedBack = 0;
  int wheeledTop = -1;
  std::u16string copied;
  const auto inspect = [&](HWND box) {
    const HWND view = GetDlgItem(box, 0xFFFF);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // the focus
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    GetGUIThreadInfo(boxThread, &gui);
    caretInView = gui.hwndCaret == view;
    for (const Case& c : cases) {
      SendMessageW(view, EM_SETSEL, c.anchor, c.caret);
      for (const Key& key : c.keys) {
        Press(boxThread, view, key.key, key.shift, key.control);
      }
      selections.push_back(Selection(view));
      SCROLLINFO scroll{};
      scroll.cbSize = sizeof(scroll);
      scroll.fMask = SIF_ALL;
      GetScrollInfo(view, SB_VERT, &scroll);
      shown.push_back(scroll.nPos == 0 ? View::Top
                      : scroll.nPos + static_cast<int>(scroll.nPage) == scroll.nMax + 1
                          ? View::End
                          : View::Any);
    }
    // At the top again, a double click near the first line's start takes its first word, and one
    // past its end its last word.
    SendMessageW(view, EM_SETSEL, 0, 0);
    RECT client{};
    GetClientRect(view, &client);
    for (auto [x, word] : {std::make_pair(1, &firstWord),
                           std::make_pair(static_cast<int>(client.right) - 2, &lastWord)}) {
      SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 2));
      SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x, 2));
      SendMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, 2));
      SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x, 2));
      *word = Selection(view);
    }
    // From the top, a page down keeps the column and scrolls as many lines as the caret goes, a
    // page up comes back; a notch of the wheel scrolls three lines; Ctrl+Insert copies.
    SendMessageW(view, EM_SETSEL, 3, 3);
    SendMessageW(view, WM_KEYDOWN, VK_NEXT, 1);
    pagedDown = Selection(view).second;
    pagedTop = TopLine(view);
    SendMessageW(view, WM_KEYDOWN, VK_PRIOR, 1);
    pagedBack = Selection(view).second;
    SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    wheeledTop = TopLine(view);
    SendMessageW(view, EM_SETSEL, 2, 5);
    Press(boxThread, view, VK_INSERT, false, true);
    copied = win32ui::ReadClipboardText(nullptr);
  };
  BoxReader reader(L"Kestrin box test", owner.Get(), BoxReader::Answer::Return, inspect);
  dialogs.ShowError(message);
  const SeenBox& seen = reader.Seen();
  ASSERT_TRUE(seen.found) << "no box came up";
  EXPECT_TRUE(caretInView) << "the view shows no caret when it has the focus";
  ASSERT_EQ(selections.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(selections[i], std::make_pair(cases[i].from, cases[i].to)) << cases[i].name;
    if (cases[i].shows != View::Any) {
      EXPECT_EQ(shown[i], cases[i].shows) << cases[i].name << ": the caret's line is not shown";
    }
  }
  EXPECT_EQ(firstWord, std::make_pair(DWORD{0}, DWORD{5}));
  EXPECT_EQ(lastWord, std::make_pair(DWORD{6}, DWORD{10}));
  EXPECT_EQ(pagedDown % 12, 3U) << "a page down leaves the column";
  EXPECT_GT(pagedTop, 0);
  EXPECT_EQ(static_cast<int>(pagedDown / 12), pagedTop);
  EXPECT_EQ(pagedBack, 3U);
  EXPECT_EQ(wheeledTop, 3);
  EXPECT_TRUE(copied == u"pha") << "Ctrl+Insert";
}

// At a wrap, the end of one line is the start of the next: End, or a click past a line, keeps the
// caret on its line, so that Home, Up and End go by the line the caret shows on.
TEST(Win32MessageBox, AtAWrapTheCaretStaysOnTheLineItWasPutOn) {
  const std::u16string message(20'000, u'7');  // one run, broken anywhere into lines
  const Owner owner;
  const DWORD boxThread = GetCurrentThreadId();
  win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
  dialogs.SetOwner(owner.Get());
  DWORD lineEnd = 0;
  struct After {
    const char* name;
    std::vector<WPARAM> keys;
    DWORD caret = 0;
  };
  std::vector<After> after = {{"End, Home", {VK_END, VK_HOME}},
                              {"End, Up", {VK_END, VK_UP}},
                              {"End, End", {VK_END, VK_END}}};
  DWORD clickedPast = 0;
  DWORD homeAfterClick = 0;
  const auto inspect = [&](HWND box) {
    const HWND view = GetDlgItem(box, 0xFFFF);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // the focus
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageW(view, EM_SETSEL, 0, 0);
    Press(boxThread, view, VK_END);
    lineEnd = Selection(view).second;
    for (After& a : after) {
      SendMessageW(view, EM_SETSEL, 0, 0);
      for (const WPARAM key : a.keys) {
        Press(boxThread, view, key);
      }
      a.caret = Selection(view).second;
    }
    RECT client{};
    GetClientRect(view, &client);
    const LPARAM past = MAKELPARAM(client.right - 2, 2);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, past);
    SendMessageW(view, WM_LBUTTONUP, 0, past);
    clickedPast = Selection(view).second;
    Press(boxThread, view, VK_HOME);
    homeAfterClick = Selection(view).second;
  };
  BoxReader reader(L"Kestrin box test", owner.Get(), BoxReader::Answer::Return, inspect);
  dialogs.ShowError(message);
  const SeenBox& seen = reader.Seen();
  ASSERT_TRUE(seen.found) << "no box came up";
  EXPECT_GT(lineEnd, 0U);
  EXPECT_LT(lineEnd, message.size()) << "the message does not wrap";
  const DWORD expected[] = {0, lineEnd, lineEnd};
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].caret, expected[i]) << after[i].name;
  }
  EXPECT_EQ(clickedPast, lineEnd) << "a click past the first line's end";
  EXPECT_EQ(homeAfterClick, 0U) << "Home after a click past the first line's end";
}

}  // namespace
}  // namespace win32_test
