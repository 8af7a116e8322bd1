// Where the keyboard focus goes when the window becomes active again: after a message box, after
// another window had the activation, after a minimize. The focus returns where it was; where that
// was the window itself, the next key changes no field.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "form/Application.h"
#include "form/TForm1.h"
#include "win32/BoxReader.h"
#include "win32/Win32Clipboard.h"
#include "win32/Win32MainWindow.h"
#include "win32/Win32MessageDialogs.h"

namespace win32_test {
namespace {

constexpr wchar_t kBoxTitle[] = L"Kestrin focus test";

// A second top-level window of the thread, to take the activation from the main window.
class OtherWindow {
 public:
  OtherWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~OtherWindow() { DestroyWindow(window_); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;

  void Activate() const { SetActiveWindow(window_); }

 private:
  HWND window_;
};

void Pump() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The window as the program runs it: its handlers behind the application's boundary, whose
// errors come up in the window's own boxes.
class ActiveWindowTest : public testing::Test {
 protected:
  ActiveWindowTest() {
    dialogs_.SetOwner(window_.Handle());
    clipboard_.SetOwner(window_.Handle());
    ShowWindow(window_.Handle(), SW_SHOWNORMAL);
    SetActiveWindow(window_.Handle());
    Pump();
  }

  HWND Handle() const { return window_.Handle(); }

  // A key as the message loop hands it to the focused control.
  static void TypeIntoFocus(wchar_t key) { SendMessageW(GetFocus(), WM_CHAR, key, 1); }

  win32ui::Win32MessageDialogs dialogs_{u"Kestrin focus test"};
  form::Application application_{u"C:\\Kestrin.exe", dialogs_};
  win32ui::Win32MainWindow window_{application_};
  win32ui::Win32Clipboard clipboard_;
  form::TForm1 form_{window_, clipboard_, dialogs_};
};

TEST_F(ActiveWindowTest, TheFirstActivationFocusesTheVoltageField) {
  EXPECT_EQ(GetActiveWindow(), Handle());
  EXPECT_EQ(GetFocus(), window_.VoltEdt().Handle());
}

TEST_F(ActiveWindowTest, ReactivationReturnsTheFocusWhereItWas) {
  enum class Away { OtherWindow, Minimized };
  struct FocusCase {
    const char* name;
    Away away;
    win32ui::Win32Edit* focused;  // none: the window itself
    bool disableWhileAway;
    HWND expected;
  };
  win32ui::Win32Edit& ohm = window_.OhmEdt();
  const FocusCase cases[] = {
      {"a field, another window", Away::OtherWindow, &ohm, false, ohm.Handle()},
      {"the window itself, another window", Away::OtherWindow, nullptr, false, Handle()},
      {"a field disabled meanwhile", Away::OtherWindow, &ohm, true, Handle()},
      {"a field, minimized", Away::Minimized, &ohm, false, ohm.Handle()},
      {"the window itself, minimized", Away::Minimized, nullptr, false, Handle()},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    ohm.SetEnabled(true);
    SetActiveWindow(Handle());
    if (c.focused != nullptr) {
      c.focused->SetFocus();
    } else {
      SetFocus(Handle());
    }
    OtherWindow other;
    if (c.away == Away::OtherWindow) {
      other.Activate();
    } else {
      ShowWindow(Handle(), SW_MINIMIZE);
    }
    Pump();
    ASSERT_NE(GetActiveWindow(), Handle());
    if (c.disableWhileAway) {
      ohm.SetEnabled(false);
    }
    if (c.away == Away::OtherWindow) {
      SetActiveWindow(Handle());
    } else {
      ShowWindow(Handle(), SW_RESTORE);
      SetActiveWindow(Handle());
    }
    Pump();
    ASSERT_EQ(GetActiveWindow(), Handle());
    EXPECT_EQ(GetFocus(), c.expected);
  }
}

TEST_F(ActiveWindowTest, AKeyAfterTheErrorBoxChangesNoValueTheUserGave) {
  // Voltage 5 and current 0: the power is written, then deriving the resistance fails. Disabling
  // the focused Calculate put the focus on the window itself.
  window_.VoltEdt().SetFocus();
  TypeIntoFocus(L'5');
  window_.AmpereEdt().SetFocus();
  TypeIntoFocus(L'0');
  window_.CalculateBtn().SetFocus();
  BoxReader reader(kBoxTitle);
  SendMessageW(window_.CalculateBtn().Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(reader.Seen().found) << "no error box came up";
  Pump();
  ASSERT_EQ(window_.VoltEdt().Text(), u"5");
  ASSERT_EQ(window_.WattEdt().Text(), u"0");
  ASSERT_EQ(GetActiveWindow(), Handle());
  EXPECT_EQ(GetFocus(), Handle());

  TypeIntoFocus(L'9');
  EXPECT_EQ(window_.VoltEdt().Text(), u"5");
  EXPECT_EQ(window_.WattEdt().Text(), u"0");
  EXPECT_EQ(window_.OhmEdt().Text(), u"");
  EXPECT_EQ(window_.AmpereEdt().Text(), u"0");
}

}  // namespace
}  // namespace win32_test
