// The error box as Windows shows it: quoted input set apart, the program's own words left alone.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "core/Exceptions.h"
#include "win32/Win32MessageDialogs.h"

namespace win32_test {
namespace {

// Shows the error and reads the text of the box that comes up, then answers it.
std::wstring ShownText(const std::u16string& message, rtl::QuotedPart quoted) {
  win32ui::Win32MessageDialogs dialogs(u"Kestrin box test");
  std::wstring seen;
  std::thread reader([&seen] {
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (const HWND box = FindWindowW(L"#32770", L"Kestrin box test"); box != nullptr) {
        wchar_t text[512] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 512);  // the box's message
        seen = text;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  });
  dialogs.ShowQuotingError(message, quoted);
  reader.join();
  return seen;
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

}  // namespace
}  // namespace win32_test
