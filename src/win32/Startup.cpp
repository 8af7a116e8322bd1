#include "win32/Startup.h"

#include <windows.h>

#include <exception>
#include <string>

#include "form/Application.h"
#include "form/ApplicationTitle.h"
#include "form/TForm1.h"
#include "form/UserSeparator.h"
#include "win32/ApplicationError.h"
#include "win32/OleSession.h"
#include "win32/StartShowState.h"
#include "win32/WideText.h"
#include "win32/Win32Announcer.h"
#include "win32/Win32Clipboard.h"
#include "win32/Win32MainWindow.h"
#include "win32/Win32MessageDialogs.h"
#include "winsys/ExtendedPrecision.h"
#include "winsys/UserFormatSettings.h"

namespace win32ui {

namespace {

std::u16string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return FromWide(path);
    }
    path.resize(path.size() * 2);  // a long path: try again with room for it
  }
}

int RunMessageLoop(HWND window) {
  MSG message{};
  for (;;) {
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    if (result == 0) {
      return static_cast<int>(message.wParam);
    }
    if (result == -1) {
      return 1;
    }
    // The dialog manager's keys: Tab and Shift+Tab through the controls, Space on a button.
    if (IsDialogMessageW(window, &message) == FALSE) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

constexpr std::u16string_view kSettingsOrigin = u"the regional settings";

}  // namespace

int Run(int showCommand) {
  winsys::UseExtendedPrecision();
  const OleSession ole;                  // before any field registers for drops
  std::u16string path = u"Kestrin.exe";  // what the report names if even the path fails
  try {
    path = ExecutablePath();
    // A separator that would make exports whose cells are not the row stops the start.
    form::UseUserSeparator(winsys::UserDecimalSeparator(), kSettingsOrigin);
    Win32MessageDialogs dialogs(form::ApplicationTitleFromPath(path));
    form::Application application(path, dialogs);
    Win32MainWindow window(application);
    dialogs.SetOwner(window.Handle());
    form::UserSeparatorFollower separator{std::u16string(kSettingsOrigin)};
    window.OnRegionalSettingsChanged = [&separator, &dialogs] {
      // A refused one leaves the last usable separator in force, and the user is told.
      const std::u16string refused = separator.Follow(winsys::UserDecimalSeparator());
      if (!refused.empty()) {
        dialogs.ShowError(refused);
      }
    };
    Win32Clipboard clipboard;
    clipboard.SetOwner(window.Handle());
    Win32Announcer announcer;
    const form::TForm1 form(window, clipboard, dialogs, announcer);
    ShowAtStart(window.Handle(), showCommand);
    UpdateWindow(window.Handle());
    return RunMessageLoop(window.Handle());
  } catch (const std::exception& error) {
    ReportApplicationError(error, path);
  }
  return 1;
}

}  // namespace win32ui
