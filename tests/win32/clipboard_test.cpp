// The export's clipboard when another program holds it open: the error names the system's own
// reason; and that reason as it stands inside a sentence.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/Exceptions.h"
#include "win32/SystemErrorText.h"
#include "win32/Win32Clipboard.h"

namespace win32_test {
namespace {

TEST(SystemErrorText, TheSystemsDescriptionWithoutWhatEndsItsLine) {
  for (const DWORD code :
       {DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_NOT_ENOUGH_MEMORY}}) {
    SCOPED_TRACE(code);
    wchar_t raw[1024] = {};
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, raw, 1024, nullptr),
              0U);
    const std::u16string text = win32ui::SystemErrorText(code);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), u'.');
    EXPECT_GT(text.back(), u' ');
    EXPECT_EQ(std::wstring(raw).substr(0, text.size()), std::wstring(text.begin(), text.end()));
  }
  EXPECT_EQ(win32ui::SystemErrorText(0x2FFFFFFF), u"");  // no description
}

TEST(Win32Clipboard, AClipboardHeldByAnotherProgramGivesTheSystemsReason) {
  std::atomic<bool> holding{false};
  std::atomic<bool> done{false};
  // Another window's thread holds the clipboard open for the length of the export.
  std::thread other([&] {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 1, 1, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    holding = OpenClipboard(owner) != FALSE;
    while (!done) {
      Sleep(5);
    }
    CloseClipboard();
    DestroyWindow(owner);
  });
  while (!holding) {
    Sleep(5);
  }
  const HWND window = CreateWindowExW(0, L"STATIC", L"exporter", WS_POPUP, 0, 0, 1, 1, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
  win32ui::Win32Clipboard clipboard;
  clipboard.SetOwner(window);
  std::u16string message;
  try {
    clipboard.SetAsText(u"Volts");
  } catch (const rtl::EClipboardException& error) {
    message = error.Message();
  }
  done = true;
  other.join();
  DestroyWindow(window);
  EXPECT_EQ(message, u"Cannot open clipboard: " + win32ui::SystemErrorText(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace win32_test
