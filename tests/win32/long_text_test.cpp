// The native field holding a text too long for the control to lay out: a megabyte pasted and
// typed after at once, the editing keys doing on a long text what the control does on a short
// one, every paste path and a drop keeping the first line, and the way back to the control.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "controls/LongText.h"
#include "win32/ContextMenu.h"
#include "win32/HeldKeys.h"
#include "win32/TextDataObject.h"
#include "win32/WattFieldTest.h"
#include "win32/Win32Clipboard.h"

namespace win32_test {
namespace {

// Ends the test program with a failure if the scope is not left within the time: a field that
// lays out its whole text takes minutes, and the test must not wait for them.
class Deadline {
 public:
  Deadline(const char* what, std::chrono::seconds limit)
      : watcher_([this, what, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return left_; })) {
            std::fprintf(stderr, "FAILED: %s took longer than %lld s\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 1);
          }
        }) {}
  ~Deadline() {
    {
      const std::lock_guard lock(mutex_);
      left_ = true;
    }
    done_.notify_all();
    watcher_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool left_ = false;
  std::thread watcher_;
};

// One key as the user gives it: a key down with modifiers, or a typed character; or a message
// without arguments sent to the field.
struct Key {
  WPARAM code;
  bool shift = false;
  bool control = false;
  bool typed = false;
  bool alt = false;
  UINT message = 0;
};

void Press(HWND field, const Key& key) {
  if (key.message != 0) {
    SendMessageW(field, key.message, 0, 0);
    return;
  }
  if (key.alt) {
    SendMessageW(field, WM_SYSKEYDOWN, key.code, 1 | (LPARAM{KF_ALTDOWN} << 16));
    return;
  }
  const HeldKeys held(key.shift, key.control);
  SendMessageW(field, key.typed ? WM_CHAR : WM_KEYDOWN, key.code, 1);
}

Key Typed(char16_t unit) {
  return {unit, false, false, true};
}

constexpr Key kUndoMessage{0, false, false, false, false, EM_UNDO};

// Opens the field's context menu and reads whether its Undo is offered; then chooses Undo if it
// is, or closes the menu.
bool ChooseUndoFromMenu(HWND field) {
  bool offered = false;
  UseContextMenu(field, [&offered](HWND menu) {
    const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    offered = (GetMenuState(items, 0, MF_BYPOSITION) & MF_GRAYED) == 0;
    if (offered) {
      PostMessageW(menu, WM_CHAR, L'u', 1);
    } else {
      PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
    }
  });
  return offered;
}

// What the user sees of a field and the clipboard after some keys.
struct FieldState {
  std::u16string text;
  std::size_t start;
  std::size_t end;
  std::u16string clipboard;
  bool canUndo;
};

std::u16string Digits(std::size_t length) {
  std::u16string digits(length, u'0');
  for (std::size_t i = 0; i < length; ++i) {
    digits[i] = static_cast<char16_t>(u'0' + i % 10);
  }
  return digits;
}

class LongTextTest : public WattFieldTest {
 protected:
  // Puts text in the field with the selection from anchor to caret, runs keys, reads the field.
  FieldState Run(const std::u16string& text, std::size_t anchor, std::size_t caret,
                 const std::vector<Key>& keys) {
    clipboard_.SetAsText(u"c");
    Edit().SetText(text);
    Edit().SetFocus();
    SendMessageW(Field(), EM_SETSEL, anchor, static_cast<LPARAM>(caret));
    for (const Key& key : keys) {
      Press(Field(), key);
    }
    const auto [start, end] = Edit().Selection();
    return {Edit().Text(), start, end, win32ui::ReadClipboardText(driver_.Controls().Handle()),
            SendMessageW(Field(), EM_CANUNDO, 0, 0) != 0};
  }

  // Runs keys on the short text in the control, then with a long word and a blank before it,
  // held by the field: the text after the long word and the selection must be the same, and the
  // clipboard and whether there is something to undo.
  void ExpectSameAsTheControl(const std::u16string& shortText, std::size_t anchor,
                              std::size_t caret, const std::vector<Key>& keys) {
    const std::u16string lead = Digits(controls::kLongText * 10) + u" ";
    const FieldState shortState = Run(shortText, anchor, caret, keys);
    ASSERT_FALSE(Edit().HoldsLongText());
    const FieldState longState =
        Run(lead + shortText, lead.size() + anchor, lead.size() + caret, keys);
    ASSERT_TRUE(Edit().HoldsLongText());
    ASSERT_EQ(longState.text.substr(0, lead.size()), lead);
    EXPECT_EQ(longState.text.substr(lead.size()), shortState.text);
    EXPECT_EQ(longState.start, lead.size() + shortState.start);
    EXPECT_EQ(longState.end, lead.size() + shortState.end);
    EXPECT_EQ(longState.clipboard, shortState.clipboard);
    EXPECT_EQ(longState.canUndo, shortState.canUndo);
  }
};

TEST_F(LongTextTest, AMillionPastedCharactersAndAKeyAfterThemTakeNoTime) {
  const std::u16string million = Digits(1'000'000);
  int changes = 0;
  Edit().OnChange = [&changes] { ++changes; };
  {
    const Deadline deadline("a paste of 1,000,000 characters, a key and two drawings",
                            std::chrono::seconds(20));
    clipboard_.SetAsText(million + u"\r\n5");
    Edit().SetText(u"");
    Edit().SetFocus();
    SendMessageW(Field(), WM_PASTE, 0, 0);
    UpdateWindow(Field());
    EXPECT_EQ(Edit().Text(), million);
    SendMessageW(Field(), WM_CHAR, u'7', 1);
    RedrawWindow(Field(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  EXPECT_EQ(Edit().Text(), million + u"7");
  EXPECT_EQ(Edit().Selection(), std::make_pair(std::size_t{1'000'001}, std::size_t{1'000'001}));
  EXPECT_EQ(changes, 2) << "one change for the paste, one for the key";
  EXPECT_TRUE(Edit().HoldsLongText());
  // Anyone who asks the control gets the whole text.
  EXPECT_EQ(GetWindowTextLengthW(Field()), 1'000'001);
  // The field stays the field: enabled flag and focus as before.
  EXPECT_TRUE(Edit().Focused());
  Edit().SetEnabled(false);
  EXPECT_FALSE(Edit().Enabled());
  UpdateWindow(Field());
  Edit().SetEnabled(true);
  EXPECT_TRUE(Edit().Enabled());
}

// Keys given from a selection (anchor, caret) of the text, named for the failure's trace.
struct KeySequence {
  const char* name;
  std::size_t anchor;
  std::size_t caret;
  std::vector<Key> keys;
};

TEST_F(LongTextTest, EditingKeysDoOnALongTextWhatTheControlDoesOnAShortOne) {
  // Each case runs on the short text in the control and on a long one held by the field.
  const std::u16string shortText = u"12 345 6789";
  const KeySequence cases[] = {
      {"Left", 5, 5, {{VK_LEFT}}},
      {"Right", 5, 5, {{VK_RIGHT}}},
      {"Right at the end", 11, 11, {{VK_RIGHT}}},
      {"Left over a selection", 3, 6, {{VK_LEFT}}},
      {"Right over a selection", 6, 3, {{VK_RIGHT}}},
      {"Shift+Left twice", 5, 5, {{VK_LEFT, true}, {VK_LEFT, true}}},
      {"Shift+Right then Shift+Left", 5, 5, {{VK_RIGHT, true}, {VK_LEFT, true}, {VK_LEFT, true}}},
      {"Ctrl+Right", 4, 4, {{VK_RIGHT, false, true}}},
      {"Ctrl+Right twice", 0 + 3, 3, {{VK_RIGHT, false, true}, {VK_RIGHT, false, true}}},
      {"Ctrl+Left", 5, 5, {{VK_LEFT, false, true}}},
      {"Ctrl+Left from a blank", 7, 7, {{VK_LEFT, false, true}}},
      {"Ctrl+Shift+Right", 3, 3, {{VK_RIGHT, true, true}}},
      {"End", 4, 4, {{VK_END}}},
      {"Shift+End", 4, 4, {{VK_END, true}}},
      {"Backspace", 5, 5, {{VK_BACK, false, false, true}}},
      {"Backspace over a selection", 3, 6, {{VK_BACK, false, false, true}}},
      {"Delete", 3, 3, {{VK_DELETE}}},
      {"Delete at the end", 11, 11, {{VK_DELETE}}},
      {"Delete over a selection", 6, 3, {{VK_DELETE}}},
      {"Ctrl+Delete", 7, 7, {{VK_DELETE, false, true}}},
      {"a typed key", 3, 3, {{u'7', false, false, true}}},
      {"a typed key over a selection", 3, 6, {{u'7', false, false, true}}},
      {"a rejected control character", 3, 3, {{0x01, false, false, true}}},
      {"Ctrl+C", 3, 6, {{0x03, false, true, true}}},
      {"Ctrl+Insert", 3, 6, {{VK_INSERT, false, true}}},
      {"Ctrl+X", 7, 11, {{0x18, false, true, true}}},
      {"Shift+Delete", 3, 6, {{VK_DELETE, true}}},
      {"Ctrl+V", 3, 6, {{0x16, false, true, true}}},
      {"Shift+Insert", 3, 3, {{VK_INSERT, true}}},
  };
  const Deadline deadline("the editing keys on texts of 100,000 characters",
                          std::chrono::seconds(30));
  for (const KeySequence& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameAsTheControl(shortText, c.anchor, c.caret, c.keys);
  }
}

TEST_F(LongTextTest, UndoOnALongTextDoesWhatTheControlDoesOnAShortOne) {
  // The control's undo is one level: a run of typing, of Backspaces or of Deletes, or a change
  // of the selection and the typing after it, undone with the text it put back selected; a
  // second undo redoes it.
  const std::u16string shortText = u"12 345 6789";
  const Key backspace = Typed(VK_BACK);
  const KeySequence cases[] = {
      {"typing, Ctrl+Z", 3, 3, {Typed(u'7'), Typed(u'8'), {0x1A, false, true, true}}},
      {"typing, undo, undo again", 3, 3, {Typed(u'7'), Typed(u'8'), kUndoMessage, kUndoMessage}},
      {"Backspaces, WM_UNDO",
       6,
       6,
       {backspace, backspace, {0, false, false, false, false, WM_UNDO}}},
      {"Deletes, undo", 3, 3, {{VK_DELETE}, {VK_DELETE}, kUndoMessage}},
      {"typing over a selection, undo", 3, 6, {Typed(u'7'), Typed(u'8'), kUndoMessage}},
      {"a paste over a selection, undo", 3, 6, {{0x16, false, true, true}, kUndoMessage}},
      {"a paste, undo, undo again", 3, 3, {{VK_INSERT, true}, kUndoMessage, kUndoMessage}},
      {"Ctrl+X, undo", 7, 11, {{0x18, false, true, true}, kUndoMessage}},
      {"Shift+Delete, undo, undo again", 6, 3, {{VK_DELETE, true}, kUndoMessage, kUndoMessage}},
      {"WM_CLEAR, undo", 3, 6, {{0, false, false, false, false, WM_CLEAR}, kUndoMessage}},
      {"typing, a Backspace, undo", 3, 3, {Typed(u'7'), Typed(u'8'), backspace, kUndoMessage}},
      {"nothing changed", 3, 6, {{VK_LEFT}}},
  };
  const Deadline deadline("undo on texts of 100,000 characters", std::chrono::seconds(30));
  for (const KeySequence& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameAsTheControl(shortText, c.anchor, c.caret, c.keys);
  }
}

TEST_F(LongTextTest, AltBackspaceUndoesOnALongText) {
  // The key the context menu names for Undo (wine's control does not take it on a short text).
  const std::u16string text = Digits(controls::kLongText * 2);
  const Key altBackspace{VK_BACK, false, false, false, true};
  const FieldState undone = Run(text, 3, 3, {Typed(u'7'), Typed(u'8'), altBackspace});
  EXPECT_EQ(undone.text, text);
  EXPECT_EQ(std::make_pair(undone.start, undone.end),
            std::make_pair(std::size_t{3}, std::size_t{3}));
  EXPECT_TRUE(undone.canUndo);
  Press(Field(), altBackspace);
  EXPECT_EQ(Edit().Text(), text.substr(0, 3) + u"78" + text.substr(3));
}

TEST_F(LongTextTest, TheContextMenuOffersUndoWhenThereIsOne) {
  const std::u16string longText = Digits(controls::kLongText * 2);
  for (const std::u16string& text : {std::u16string(u"12 345"), longText}) {
    SCOPED_TRACE(text.size());
    Edit().SetText(text);
    Edit().SetFocus();
    SendMessageW(Field(), EM_SETSEL, 3, 3);
    EXPECT_FALSE(ChooseUndoFromMenu(Field())) << "a written text has nothing to undo";
    Press(Field(), Typed(u'7'));
    Press(Field(), Typed(u'8'));
    EXPECT_TRUE(ChooseUndoFromMenu(Field()));
    EXPECT_EQ(Edit().Text(), text);
    EXPECT_TRUE(ChooseUndoFromMenu(Field())) << "the undo is undone";
    EXPECT_EQ(Edit().Text(), text.substr(0, 3) + u"78" + text.substr(3));
    Edit().SetText(text);
    EXPECT_FALSE(ChooseUndoFromMenu(Field()));
  }
}

TEST_F(LongTextTest, UndoCrossesTheLength) {
  const std::u16string longText = Digits(controls::kLongText);
  const Deadline deadline("undo across the length", std::chrono::seconds(20));
  const auto canUndo = [this] { return SendMessageW(Field(), EM_CANUNDO, 0, 0) != 0; };
  const auto held = [this] {
    wchar_t buffer[16] = {};
    GetWindowTextW(Field(), buffer, 16);
    return std::wstring(buffer);
  };

  // A long paste into a short text, undone: the short text back in the control.
  clipboard_.SetAsText(longText);
  Edit().SetText(u"12");
  Edit().SetFocus();
  SendMessageW(Field(), EM_SETSEL, 1, 1);
  EXPECT_FALSE(canUndo());
  SendMessageW(Field(), WM_PASTE, 0, 0);
  ASSERT_TRUE(Edit().HoldsLongText());
  EXPECT_TRUE(canUndo());
  SendMessageW(Field(), EM_UNDO, 0, 0);
  EXPECT_FALSE(Edit().HoldsLongText());
  EXPECT_EQ(Edit().Text(), u"12");
  EXPECT_EQ(held(), L"12");
  EXPECT_EQ(Edit().Selection(), std::make_pair(std::size_t{1}, std::size_t{1}));
  EXPECT_TRUE(canUndo()) << "the undo is undone";
  SendMessageW(Field(), EM_UNDO, 0, 0);
  EXPECT_TRUE(Edit().HoldsLongText());
  EXPECT_EQ(Edit().Text(), u"1" + longText + u"2");
  EXPECT_EQ(Edit().Selection(), std::make_pair(std::size_t{1}, longText.size() + 1));

  // A long text cut back below the length, undone: the long text back, the cut part selected.
  Edit().SetText(longText);
  SendMessageW(Field(), EM_SETSEL, 0, 5);
  SendMessageW(Field(), WM_CUT, 0, 0);
  ASSERT_FALSE(Edit().HoldsLongText());
  EXPECT_TRUE(canUndo());
  SendMessageW(Field(), EM_UNDO, 0, 0);
  EXPECT_TRUE(Edit().HoldsLongText());
  EXPECT_EQ(Edit().Text(), longText);
  EXPECT_EQ(Edit().Selection(), std::make_pair(std::size_t{0}, std::size_t{5}));
  SendMessageW(Field(), EM_UNDO, 0, 0);
  EXPECT_EQ(Edit().Text(), longText.substr(5));

  // Typed in the control afterwards: the control's own undo, which the field's no longer
  // follows.
  SendMessageW(Field(), EM_SETSEL, 0, 0);
  Press(Field(), Typed(u'7'));
  EXPECT_TRUE(canUndo());
  SendMessageW(Field(), EM_UNDO, 0, 0);
  EXPECT_EQ(Edit().Text(), longText.substr(5));
  SendMessageW(Field(), EM_UNDO, 0, 0);
  EXPECT_EQ(Edit().Text(), u"7" + longText.substr(5));
  SendMessageW(Field(), EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(canUndo());
}

TEST_F(LongTextTest, HomeSelectAllAndTheMouseReachTheWholeLongText) {
  const std::u16string text = Digits(controls::kLongText * 10) + u" 12 345";
  const Deadline deadline("moves over a text of 100,000 characters", std::chrono::seconds(20));
  struct MoveCase {
    const char* name;
    std::function<void(HWND)> move;
    std::size_t start;
    std::size_t end;
  };
  const auto key = [](Key k) { return [k](HWND field) { Press(field, k); }; };
  const std::size_t length = text.size();
  const MoveCase cases[] = {
      {"Home", key({VK_HOME}), 0, 0},
      {"Shift+Home", key({VK_HOME, true}), 0, length - 2},
      {"Ctrl+A", key({'A', false, true}), 0, length},
      {"select all", [](HWND field) { SendMessageW(field, EM_SETSEL, 0, -1); }, 0, length},
      {"a click at the left edge after Home",
       [](HWND field) {
         Press(field, {VK_HOME});
         SendMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
         SendMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(1, 5));
       },
       0, 0},
      {"a double click on the last word",
       [](HWND field) {
         UpdateWindow(field);  // draws the end of the text, where the caret is
         RECT client{};
         GetClientRect(field, &client);
         const LPARAM at = MAKELPARAM(client.right - 6, client.bottom / 2);
         SendMessageW(field, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
         SendMessageW(field, WM_LBUTTONUP, 0, at);
       },
       length - 3, length},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Edit().SetText(text);
    Edit().SetFocus();
    SendMessageW(Field(), EM_SETSEL, length - 2, length - 2);
    c.move(Field());
    EXPECT_EQ(Edit().Text(), text);
    EXPECT_EQ(Edit().Selection(), std::make_pair(c.start, c.end));
  }
}

TEST_F(LongTextTest, EveryPasteAndADropOnALongTextKeepTheFirstLine) {
  struct PastePath {
    const char* name;
    std::function<void(win32ui::Win32Edit&, const std::u16string&)> paste;
  };
  const auto key = [](Key k) {
    return [k](win32ui::Win32Edit& edit, const std::u16string&) { Press(edit.Handle(), k); };
  };
  const PastePath paths[] = {
      {"WM_PASTE", [](win32ui::Win32Edit& edit,
                      const std::u16string&) { SendMessageW(edit.Handle(), WM_PASTE, 0, 0); }},
      {"Shift+Insert", key({VK_INSERT, true})},
      {"Ctrl+Shift+Insert", key({VK_INSERT, true, true})},
      {"Ctrl+V", key({0x16, false, true, true})},
      {"the context menu's Paste",
       [](win32ui::Win32Edit& edit, const std::u16string&) {
         UseContextMenu(edit.Handle(), [](HWND menu) { PostMessageW(menu, WM_CHAR, L'p', 1); });
       }},
      {"a drop at the caret",
       [](win32ui::Win32Edit& edit, const std::u16string& text) {
         TextDataObject data(text, true);
         RECT bounds{};
         GetWindowRect(edit.Handle(), &bounds);
         // Onto the selection, which the drop replaces as a paste does.
         const POINTL point{bounds.left + 3, (bounds.top + bounds.bottom) / 2};
         SendMessageW(edit.Handle(), EM_SETSEL, 0, -1);
         DWORD effect = DROPEFFECT_COPY;
         edit.DropTarget().DragEnter(&data, MK_LBUTTON, point, &effect);
         effect = DROPEFFECT_COPY;
         edit.DropTarget().Drop(&data, 0, point, &effect);
       }},
  };
  const std::u16string longText = Digits(200'000);
  int keyPresses = 0;
  Edit().OnKeyPress = [&keyPresses](char16_t&) { ++keyPresses; };
  const Deadline deadline("pastes of 200,000 characters", std::chrono::seconds(30));
  for (const PastePath& path : paths) {
    SCOPED_TRACE(path.name);
    // A long text pasted onto the selection of a long text: its first line only.
    const std::u16string pasted = longText + u"\r\n34";
    clipboard_.SetAsText(pasted);
    Edit().SetText(Digits(150'000));
    Edit().SetFocus();
    SendMessageW(Field(), EM_SETSEL, 0, -1);
    path.paste(Edit(), pasted);
    EXPECT_EQ(Edit().Text(), longText);
    // A short text with a line break at the caret of a long text.
    clipboard_.SetAsText(u"12\n34");
    SendMessageW(Field(), EM_SETSEL, 0, 0);
    path.paste(Edit(), u"12\n34");
    const std::u16string expected =
        path.name == std::string("a drop at the caret") ? u"12" : u"12" + longText;
    EXPECT_EQ(Edit().Text(), expected);
  }
  // Ctrl+V's control character is the only key press: pastes pass no filter.
  EXPECT_EQ(keyPresses, 2);
}

TEST_F(LongTextTest, BelowTheLengthTheControlHoldsTheTextAgain) {
  const std::u16string text = Digits(controls::kLongText);
  int changes = 0;
  Edit().OnChange = [&changes] { ++changes; };
  Edit().SetText(text);
  Edit().SetFocus();
  ASSERT_TRUE(Edit().HoldsLongText());
  SendMessageW(Field(), EM_SETSEL, 5, 5);
  SendMessageW(Field(), WM_CHAR, VK_BACK, 1);
  const std::u16string shorter = text.substr(0, 4) + text.substr(5);
  EXPECT_FALSE(Edit().HoldsLongText());
  EXPECT_EQ(Edit().Text(), shorter);
  EXPECT_EQ(Edit().Selection(), std::make_pair(std::size_t{4}, std::size_t{4}));
  SendMessageW(Field(), WM_CHAR, u'1', 1);
  ASSERT_TRUE(Edit().HoldsLongText()) << "typed up to the length";
  SendMessageW(Field(), WM_CHAR, VK_BACK, 1);
  ASSERT_FALSE(Edit().HoldsLongText());
  SendMessageW(Field(), WM_CHAR, u'2', 1);
  EXPECT_EQ(Edit().Text(), shorter.substr(0, 4) + u"2" + shorter.substr(4));
  // Typed with the control holding the text: what it holds is the text.
  SendMessageW(Field(), WM_CHAR, VK_BACK, 1);
  SendMessageW(Field(), EM_SETSEL, 0, -1);
  SendMessageW(Field(), WM_CHAR, u'9', 1);
  EXPECT_EQ(Edit().Text(), u"9");
  EXPECT_FALSE(Edit().HoldsLongText());
  wchar_t held[8] = {};
  EXPECT_EQ(GetWindowTextW(Field(), held, 8), 1);
  EXPECT_EQ(std::wstring(held), L"9");
  EXPECT_EQ(changes, 7);  // the write and each of the six keys
}

}  // namespace
}  // namespace win32_test
