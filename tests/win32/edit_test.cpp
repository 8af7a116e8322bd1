// The native field: its text as the logic reads it after every kind of change, read from the
// control only once per change; and every way the user pastes keeping the first line only.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "win32/ContextMenu.h"
#include "win32/HeldKeys.h"
#include "win32/WattFieldTest.h"

namespace win32_test {
namespace {

// The procedure and this id together identify the subclass, so installing and removing must pass
// the same pair.
constexpr UINT_PTR kCounterId = 77;

// Counts the WM_GETTEXT messages that reach a control: each is a copy of its whole text.
class TextReads {
 public:
  // The object's address becomes the subclass's reference data, so the counter must stay where it
  // is while installed. A subclass added later is called earlier, so it sees the messages before
  // those already on the control.
  explicit TextReads(HWND control) : control_(control) {
    SetWindowSubclass(control_, &Count, kCounterId, reinterpret_cast<DWORD_PTR>(this));
  }
  // Without the removal, the next WM_GETTEXT after the scope would write to a counter that no
  // longer exists.
  ~TextReads() { RemoveWindowSubclass(control_, &Count, kCounterId); }
  TextReads(const TextReads&) = delete;
  TextReads& operator=(const TextReads&) = delete;

  int count = 0;

 private:
  // Windows calls this with no object, so it is static and gets the counter back from the
  // reference data.
  static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR /*id*/, DWORD_PTR self) {
    if (message == WM_GETTEXT) {
      ++reinterpret_cast<TextReads*>(self)->count;
    }
    // The message is always passed on, so the counted read still returns the text.
    return DefSubclassProc(window, message, wParam, lParam);
  }

  HWND control_;
};

using EditTest = WattFieldTest;

TEST_F(EditTest, TheTextFollowsEveryChangeAndIsCopiedOncePerChange) {
  struct ChangeCase {
    const char* name;
    std::function<void(HWND)> change;
    std::u16string after;
  };
  // The returned function holds copies of the arguments, since it runs later, in the loop, when
  // this call's parameters are gone.
  const auto send = [](UINT message, WPARAM wParam, LPARAM lParam) {
    return [=](HWND field) { SendMessageW(field, message, wParam, lParam); };
  };
  // Each change starts from "12" with the caret behind it and "34" on the clipboard. So a typed 7
  // gives "127", a paste gives "1234", and cutting the range 0 to 1 leaves "2".
  const ChangeCase cases[] = {
      {"a typed key", send(WM_CHAR, L'7', 1), u"127"},
      {"Backspace", send(WM_CHAR, VK_BACK, 1), u"1"},
      {"Delete at the start",
       [](HWND field) {
         SendMessageW(field, EM_SETSEL, 0, 0);
         SendMessageW(field, WM_KEYDOWN, VK_DELETE, 1);
       },
       u"2"},
      {"a write from outside", [](HWND field) { SetWindowTextW(field, L"55"); }, u"55"},
      {"a replaced selection",
       [](HWND field) {
         // The range 0 to -1 selects the whole text, so the replacement leaves nothing of "12".
         SendMessageW(field, EM_SETSEL, 0, -1);
         SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"9"));
       },
       u"9"},
      {"cut",
       [](HWND field) {
         SendMessageW(field, EM_SETSEL, 0, 1);
         SendMessageW(field, WM_CUT, 0, 0);
       },
       u"2"},
      {"cleared",
       [](HWND field) {
         SendMessageW(field, EM_SETSEL, 0, -1);
         SendMessageW(field, WM_CLEAR, 0, 0);
       },
       u""},
      {"a paste", send(WM_PASTE, 0, 0), u"1234"},
      {"undone",
       [](HWND field) {
         // The text goes from "12" to "127" and back, so a field still answering with the typed
         // text would fail.
         SendMessageW(field, WM_CHAR, L'7', 1);
         SendMessageW(field, EM_UNDO, 0, 0);
       },
       u"12"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    clipboard_.SetAsText(u"34");
    Edit().SetText(u"12");
    SendMessageW(Field(), EM_SETSEL, 2, 2);
    Edit().SetFocus();
    // Reading before the change matters: a copy kept from this read would be stale afterwards, and
    // the first check after the change would catch it.
    ASSERT_EQ(Edit().Text(), u"12");
    c.change(Field());
    // Attached after the change, so reads made while it was handled are not counted. Of the three
    // reads that follow, the first has to copy the text and the other two have to reuse it;
    // copying on each call would give 3.
    const TextReads reads(Field());
    EXPECT_EQ(Edit().Text(), c.after);
    EXPECT_EQ(Edit().Text(), c.after);
    EXPECT_EQ(Edit().Text(), c.after);
    EXPECT_EQ(reads.count, 1) << "the text is copied again without a change";
  }
}

TEST_F(EditTest, EveryPastePathKeepsTheFirstLineOnly) {
  struct PastePath {
    const char* name;
    std::function<void(HWND)> paste;
  };
  const auto key = [](WPARAM virtualKey, bool shift, bool control) {
    return [=](HWND field) {
      // A key message carries no Shift or Ctrl state, so the modifiers have to be held while the
      // field handles it; they are held until the end of this scope.
      const HeldKeys held(shift, control);
      SendMessageW(field, WM_KEYDOWN, virtualKey, 1);
    };
  };
  const PastePath paths[] = {
      {"WM_PASTE", [](HWND field) { SendMessageW(field, WM_PASTE, 0, 0); }},
      {"Shift+Insert", key(VK_INSERT, true, false)},
      {"Ctrl+Shift+Insert", key(VK_INSERT, true, true)},
      {"Ctrl+V",
       [](HWND field) {
         const HeldKeys held(false, true);
         // Sent directly, the message skips TranslateMessage, which would turn Ctrl+V into this
         // control character, so the test supplies the character itself.
         SendMessageW(field, WM_CHAR, 0x16, 1);
       }},
      {"the context menu's Paste",
       [](HWND field) {
         // A user who picks Paste with its mnemonic once the menu is up.
         UseContextMenu(field, [](HWND menu) { PostMessageW(menu, WM_CHAR, L'p', 1); });
       }},
  };
  // Declared outside the loop and never reset, so the final check covers all five paths together.
  int keyPresses = 0;
  Edit().OnKeyPress = [&keyPresses](char16_t&) { ++keyPresses; };
  for (const PastePath& path : paths) {
    SCOPED_TRACE(path.name);
    clipboard_.SetAsText(u"12\r\n34");
    // Emptied before each path, so a paste that did nothing cannot pass on the "12" left by the
    // path before.
    Edit().SetText(u"");
    Edit().SetFocus();
    path.paste(Field());
    EXPECT_EQ(Edit().Text(), u"12");
  }
  // Ctrl+V's control character is the only key press: pastes pass no filter.
  EXPECT_EQ(keyPresses, 1);
}

}  // namespace
}  // namespace win32_test
