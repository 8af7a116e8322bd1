// The native window: its layout at 96 DPI and after a change of DPI, the logic on the real
// controls (typing through the filter, a calculation, the export's clipboard bytes), pastes,
// text dropped onto a field, the fields' accessible names, Enter on a button and the
// regional-settings announcement.

#include <gtest/gtest.h>
#include <ole2.h>
#include <oleacc.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "controls/FormDefinition.h"
#include "form/Application.h"
#include "form/MessageDialogs.h"
#include "form/TForm1.h"
#include "win32/TextDataObject.h"
#include "win32/WideText.h"
#include "win32/Win32Clipboard.h"
#include "win32/Win32Driver.h"
#include "win32/Win32MainWindow.h"

namespace win32_test {
namespace {

using controls::LayoutRect;

// A control's rectangle in the window's client coordinates.
LayoutRect ClientRect(HWND parent, HWND control) {
  // GetWindowRect answers in screen coordinates. The null source window tells MapWindowPoints to
  // convert from the screen, and the count of 2 makes it treat the RECT as its two corner points.
  RECT bounds{};
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Moves a rectangle given relative to a parent into the coordinates of that parent's own parent.
// Only the left and top of the second argument count; its size is ignored.
LayoutRect Offset(const LayoutRect& rect, const LayoutRect& by) {
  return {rect.left + by.left, rect.top + by.top, rect.width, rect.height};
}

// Stands in for the message boxes: a call stores its text and returns at once, so a test never
// waits for someone to close a box and can compare the texts afterwards in order.
class RecordingDialogs final : public form::MessageDialogs {
 public:
  void ShowMessagePos(const std::u16string& message, int /*x*/, int /*y*/) override {
    messages.push_back(message);
  }
  void ShowError(const std::u16string& text) override { errors.push_back(text); }

  std::vector<std::u16string> messages;
  std::vector<std::u16string> errors;
};

class WindowTest : public testing::Test {
 protected:
  win32ui::Win32MainWindow& Window() { return driver_.Controls(); }
  HWND Handle() { return Window().Handle(); }

  LayoutRect Client() {
    // A client rectangle starts at (0, 0), so its right and bottom are already the width and
    // height.
    RECT client{};
    GetClientRect(Handle(), &client);
    return {0, 0, client.right, client.bottom};
  }

  // Sits in the base fixture so that the window exists before the members of a derived fixture are
  // built and outlives them.
  Win32Driver driver_;
};

TEST_F(WindowTest, ControlsStandWhereTheDefinitionPutsThemAt96Dpi) {
  // Stops the test here on any other DPI, since the literal sizes below are pixels at 96 DPI and
  // each comparison would fail for the same reason.
  ASSERT_EQ(Window().Dpi(), 96) << "the prefix must run at 96 DPI";
  EXPECT_EQ(Client(), (LayoutRect{0, 0, 476, 562}));
  struct Placed {
    const char* name;
    HWND control;
    LayoutRect expected;
  };
  // The definition places the grid and the copy button relative to the group box, so these two are
  // written out in window coordinates. Width and height are differences of the edges: 425 - 32 =
  // 393 and 505 - 224 = 281 for the grid.
  const Placed placed[] = {
      {"VoltEdt", Window().VoltEdt().Handle(),
       controls::kForm1.Control(controls::ControlId::VoltEdt).rect},
      {"WattEdt", Window().WattEdt().Handle(),
       controls::kForm1.Control(controls::ControlId::WattEdt).rect},
      {"OhmEdt", Window().OhmEdt().Handle(),
       controls::kForm1.Control(controls::ControlId::OhmEdt).rect},
      {"AmpereEdt", Window().AmpereEdt().Handle(),
       controls::kForm1.Control(controls::ControlId::AmpereEdt).rect},
      {"CalculateBtn", Window().CalculateBtn().Handle(),
       controls::kForm1.Control(controls::ControlId::CalculateBtn).rect},
      {"GroupBox1", Window().GroupBox(),
       controls::kForm1.Control(controls::ControlId::GroupBox1).rect},
      // The grid covers (32, 224) to (425, 505), the button (164, 511) to (293, 536).
      {"ResultGrid", Window().ResultGrid().Handle(), {32, 224, 393, 281}},
      {"CopyBtn", Window().CopyBtn().Handle(), {164, 511, 129, 25}},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(ClientRect(Handle(), p.control), p.expected);
  }
  // Labels keep their left and top edges and fit their captions.
  const LayoutRect label = ClientRect(Handle(), Window().Label(0));
  EXPECT_EQ(label.left, controls::kForm1.Control(controls::ControlId::Label1).rect.left);
  EXPECT_EQ(label.top, controls::kForm1.Control(controls::ControlId::Label1).rect.top);
  EXPECT_GT(label.width, 0);
}

TEST_F(WindowTest, AnotherDpiScalesTheLayoutTheFontAndTheGridButNotThePosition) {
  RECT before{};
  GetWindowRect(Handle(), &before);
  // Set before the change so that one column has a width of its own: it must grow from 100 to 100
  // * 144 / 96 = 150, while column 1 follows the default width.
  Window().ResultGrid().SetColWidth(0, 100);  // as the logic sets it, in device pixels

  Window().ChangeDpi(144);

  // One and a half times the client area at 96 DPI: 476 becomes 714 and 562 becomes 843.
  EXPECT_EQ(Client(), (LayoutRect{0, 0, 714, 843}));
  const LayoutRect volt = ClientRect(Handle(), Window().VoltEdt().Handle());
  EXPECT_EQ(volt.left, 29);
  EXPECT_EQ(volt.Right(), 210);
  EXPECT_EQ(Window().FontHeight(), 18);
  EXPECT_EQ(Window().ResultGrid().DefaultColWidth(), 113);
  EXPECT_EQ(Window().ResultGrid().RowHeight(), 36);
  EXPECT_EQ(Window().ResultGrid().ColWidth(0), 150);
  EXPECT_EQ(Window().ResultGrid().ColWidth(1), 113);
  // The grid's children of the group box move with it: edges scaled, not sizes.
  EXPECT_EQ(ClientRect(Handle(), Window().ResultGrid().Handle()),
            Offset(controls::ScaleRect(
                       controls::kForm1.Control(controls::ControlId::ResultGrid).rect, 144, 96),
                   controls::ScaleRect(
                       controls::kForm1.Control(controls::ControlId::GroupBox1).rect, 144, 96)));
  RECT after{};
  GetWindowRect(Handle(), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // The way back must not drift: 150 * 96 / 144 is exactly 100, and the client area returns to its
  // first size.
  Window().ChangeDpi(96);  // and back
  EXPECT_EQ(Client(), (LayoutRect{0, 0, 476, 562}));
  EXPECT_EQ(Window().ResultGrid().ColWidth(0), 100);
}

TEST_F(WindowTest, TabOrderRunsThroughTheEnabledControlsInDefinitionOrder) {
  // GetNextDlgTabItem passes over disabled controls, so both buttons are enabled to take part and
  // OhmEdt is disabled to show that it is skipped.
  Window().CalculateBtn().SetEnabled(true);
  Window().CopyBtn().SetEnabled(true);
  Window().OhmEdt().SetEnabled(false);
  // The first field is repeated at the end because the search wraps round after the last control.
  const HWND expected[] = {Window().VoltEdt().Handle(),   Window().WattEdt().Handle(),
                           Window().AmpereEdt().Handle(), Window().CalculateBtn().Handle(),
                           Window().CopyBtn().Handle(),   Window().VoltEdt().Handle()};
  HWND at = expected[0];
  for (std::size_t i = 1; i < std::size(expected); ++i) {
    at = GetNextDlgTabItem(Handle(), at, FALSE);
    EXPECT_EQ(at, expected[i]) << "step " << i;
  }
}

class RealFormTest : public WindowTest {
 protected:
  // Runs after form_ is built, so the form receives a clipboard without an owner. The owner is set
  // before a test body can copy anything.
  RealFormTest() { clipboard_.SetOwner(Handle()); }

  // Sends the keys one at a time through the driver, so the form's key filter sees each of them;
  // SetText would not show what the filter drops.
  void Type(win32ui::Win32Edit& edit, std::u16string_view keys) {
    for (const char16_t key : keys) {
      driver_.TypeChar(edit, key);
    }
  }

  RecordingDialogs dialogs_;
  win32ui::Win32Clipboard clipboard_;
  // Declared last because it is built from references to the clipboard and the dialogs: they are
  // constructed before it and destroyed after it.
  form::TForm1 form_{Window(), clipboard_, dialogs_};
};

TEST_F(RealFormTest, ACalculationOnTheNativeControlsExportsExactCrLfBytes) {
  Type(Window().VoltEdt(), u"1a2");  // the filter drops the letter
  Type(Window().OhmEdt(), u"4..");   // and the second separator
  EXPECT_EQ(Window().VoltEdt().Text(), u"12");
  // The trailing separator stays in the field and still counts as 4 in the calculation. The export
  // below carries it as typed, not tidied.
  EXPECT_EQ(Window().OhmEdt().Text(), u"4.");
  // Two values are enough, so a remaining field is locked and the button is released.
  EXPECT_FALSE(Window().WattEdt().Enabled());
  ASSERT_TRUE(Window().CalculateBtn().Enabled());

  driver_.Click(Window().CalculateBtn());
  // Cells are addressed by column, then row, with the headings in row 0. 12 volts over 4 ohms give
  // 3 amperes in column 3, and 12 * 3 = 36 watts in column 1.
  EXPECT_EQ(Window().ResultGrid().Cell(1, 1), u"36");
  EXPECT_EQ(Window().ResultGrid().Cell(3, 1), u"3");
  EXPECT_EQ(Window().VoltEdt().Text(), u"");
  EXPECT_TRUE(Window().VoltEdt().Focused());
  ASSERT_TRUE(Window().CopyBtn().Enabled());

  // Enter on the focused button presses it, as Space does.
  Window().CopyBtn().SetFocus();
  // SendMessageW returns only after the window has handled the key, so the message is already
  // recorded on the next line.
  SendMessageW(Window().CopyBtn().Handle(), WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_EQ(dialogs_.messages,
            (std::vector<std::u16string>{u"Result list is copied to Clipboard"}));
  // Five columns, the fifth empty; CR LF between the lines, nothing after the last.
  EXPECT_EQ(win32ui::ReadClipboardText(Handle()),
            u"Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4.\t3\t");
}

TEST_F(WindowTest, APasteKeepsTheFirstLineOnlyAndPassesNoFilter) {
  struct PasteCase {
    const char* name;
    std::u16string clipboard;
    std::u16string kept;
  };
  const PasteCase cases[] = {
      {"one line", u"-1.5e3", u"-1.5e3"},
      {"CR LF", u"7\r\n8", u"7"},
      {"LF", u"x\ny", u"x"},
      {"CR", u"5\r6", u"5"},
      {"starts with a break", u"\r\n9", u""},
  };
  win32ui::Win32Clipboard clipboard;
  clipboard.SetOwner(Handle());
  win32ui::Win32Edit& edit = Window().WattEdt();
  int keyPresses = 0;
  // Counts the characters that reach the key handler. The final count of zero shows that a paste
  // goes round it, which is why text such as -1.5e3 arrives whole.
  edit.OnKeyPress = [&](char16_t&) { ++keyPresses; };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since a paste goes in at the caret and would otherwise join the text
    // kept from the case before.
    edit.SetText(u"");
    clipboard.SetAsText(c.clipboard);
    edit.SetFocus();
    SendMessageW(edit.Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(edit.Text(), c.kept);
  }
  EXPECT_EQ(keyPresses, 0);
}

TEST_F(WindowTest, TextDroppedOnAFieldGoesWhereAPasteWouldAndADisabledFieldRefusesIt) {
  enum class Where { Start, End };
  struct DropCase {
    const char* name;
    std::u16string before;
    bool selectAll;
    Where where;
    std::u16string dropped;
    bool holdsText;
    bool enabled;
    std::u16string after;  // the field's text; a refused drop leaves it as it was
  };
  const DropCase cases[] = {
      {"multi-line text keeps its first line", u"", false, Where::Start, u"7\r\n8", true, true,
       u"7"},
      {"at the start of the text", u"12", false, Where::Start, u"3", true, true, u"312"},
      {"at the end of the text", u"12", false, Where::End, u"3", true, true, u"123"},
      {"onto the selection replaces it", u"12", true, Where::End, u"45\n6", true, true, u"45"},
      {"no key filter", u"", false, Where::Start, u"a b", true, true, u"a b"},
      {"disabled field", u"1", true, Where::End, u"9", true, false, u"1"},
      {"no Unicode text", u"1", false, Where::End, u"9", false, true, u"1"},
  };
  win32ui::Win32Edit& edit = Window().WattEdt();
  int keyPresses = 0;
  edit.OnKeyPress = [&](char16_t&) { ++keyPresses; };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    edit.SetEnabled(true);
    // Detached before the text is prepared: the old handler refers to the previous round's
    // counter, which no longer exists, and SetText must not count as a change.
    edit.OnChange = nullptr;
    edit.SetText(c.before);
    // The pair 0 and -1 selects the whole text; a start of -1 removes the selection.
    SendMessageW(edit.Handle(), EM_SETSEL, c.selectAll ? 0 : -1, c.selectAll ? -1 : 0);
    edit.SetEnabled(c.enabled);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };

    RECT bounds{};
    GetWindowRect(edit.Handle(), &bounds);
    // OLE passes drop points in screen coordinates. Three pixels inside the left or right edge at
    // mid-height lands before or after the short text.
    const POINTL point{c.where == Where::Start ? bounds.left + 3 : bounds.right - 3,
                       (bounds.top + bounds.bottom) / 2};
    TextDataObject data(c.dropped, c.holdsText);
    IDropTarget& target = edit.DropTarget();
    const bool accepted = c.enabled && c.holdsText;
    // The effect goes in as what the source allows and comes back as what the target chose, so it
    // is filled again before each call. Copy is the expected answer even though move is offered,
    // which leaves the source its text.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // A refusal is also S_OK; only the effect of none tells it apart.
    ASSERT_EQ(target.DragEnter(&data, MK_LBUTTON, point, &effect), S_OK);
    EXPECT_EQ(effect, accepted ? DWORD{DROPEFFECT_COPY} : DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target.DragOver(MK_LBUTTON, point, &effect), S_OK);
    EXPECT_EQ(effect, accepted ? DWORD{DROPEFFECT_COPY} : DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Drop is called even after a refusal, to show that the target itself leaves the text alone.
    // The key state is 0 because the button has been released.
    ASSERT_EQ(target.Drop(&data, 0, point, &effect), S_OK);
    EXPECT_EQ(effect, accepted ? DWORD{DROPEFFECT_COPY} : DWORD{DROPEFFECT_NONE});

    EXPECT_EQ(edit.Text(), c.after);
    // Replacing a selection is one change, not a deletion followed by an insertion.
    EXPECT_EQ(changes, accepted ? 1 : 0);
  }
  edit.SetEnabled(true);
  EXPECT_EQ(keyPresses, 0);
}

// COM for the accessibility proxies, for the length of a test.
class ComSession {
 public:
  // S_FALSE, for a thread that already has COM, counts as success and also needs its own
  // CoUninitialize. After a failure there is nothing to undo, so the destructor skips it.
  ComSession() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~ComSession() {
    if (initialised_) {
      CoUninitialize();
    }
  }
  ComSession(const ComSession&) = delete;
  ComSession& operator=(const ComSession&) = delete;

 private:
  bool initialised_;
};

// The definition names each field; the labels only stand before them. Renamed labels show it.
TEST_F(WindowTest, ScreenReadersNameEachFieldByItsDefinitionWhateverTheLabelSays) {
  const ComSession com;
  // The enumeration also reaches children of children, so labels inside the group box would be
  // renamed too. Returning TRUE keeps it going.
  EnumChildWindows(
      Handle(),
      [](HWND child, LPARAM) -> BOOL {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"Static") == 0) {
          SetWindowTextW(child, L"renamed");
        }
        return TRUE;
      },
      0);
  for (const controls::ControlDefinition& control : controls::kForm1.controls) {
    if (control.kind != controls::ControlKind::Edit) {
      continue;
    }
    SCOPED_TRACE(std::string(control.name));
    // The cast to a reference throws if the control is not a native edit, so a wrong kind ends the
    // test rather than giving a null pointer.
    const auto& edit = dynamic_cast<win32ui::Win32Edit&>(*Window().ControlFor(control.id));
    IAccessible* accessible = nullptr;
    ASSERT_EQ(
        AccessibleObjectFromWindow(edit.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&accessible)),
        S_OK);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // Asks about the object itself, not one of its child elements.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
    // A missing name is compared as empty text, because a std::wstring cannot be built from a null
    // pointer.
    EXPECT_EQ(std::wstring(name != nullptr ? name : L""), win32ui::ToWide(control.accessibleName));
    // The caller owns the returned string; freeing a null one does nothing.
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    accessible->Release();
  }
}

TEST_F(WindowTest, OnlyTheRegionalSettingsAnnouncementRebuildsTheNumberSettings) {
  int announced = 0;
  Window().OnRegionalSettingsChanged = [&] { ++announced; };
  // The message carries the name of the changed section as a string. Only intl may raise the
  // count; the third message has no string at all, so the handler must cope with null.
  SendMessageW(Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  SendMessageW(Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));
  SendMessageW(Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(announced, 1);
}

}  // namespace
}  // namespace win32_test
