// The boxes as Windows shows them: quoted input set apart, the program's own words left alone;
// the start-up failure's class, module and address before its message.

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "core/Exceptions.h"
#include "win32/ApplicationError.h"
#include "win32/BoxReader.h"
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

}  // namespace
}  // namespace win32_test
