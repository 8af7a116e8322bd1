// The report of an error that ends the start-up names the executable's file name, which is
// whatever the file was renamed to: it must neither break the report's lines nor act on the
// terminal that standard error goes to, nor reorder the report's own words.

#include "form/ApplicationErrorText.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Exceptions.h"
#include "core/Utf.h"

namespace {

struct ModuleNameCase {
  const char* name;
  std::u16string module;
  std::u16string shown;
};

TEST(ApplicationErrorText, ShowsAHostileModuleNameAsVisibleText) {
  const ModuleNameCase cases[] = {
      {"an ordinary name", u"Kestrin", u"Kestrin"},
      {"a line break that would forge a second line", u"Kestrin\nOK", u"Kestrin\\x0AOK"},
      {"a terminal's escape sequence and bell", u"K\x1B]0;owned\x07.exe",
       u"K\\x1B]0;owned\\x07.exe"},
      {"a C1 control", u"K\u009Bestrin", u"K\\u009Bestrin"},
      {"a right-to-left override that would reverse the words after it", u"Kestrin\u202Eexe.txt",
       u"Kestrin\\u202Eexe.txt"},
      {"an invisible character", u"Kes\u200Btrin", u"Kes\\u200Btrin"},
      {"a lone surrogate", std::u16string(u"K") + char16_t(0xD800), u"K\\uD800"},
      {"a right-to-left name, isolated from the words around it", u"\u05E7\u05E1\u05D8",
       u"\u2068\u05E7\u05E1\u05D8\u2069"},
  };
  const rtl::EStyleEngineException error(u"Unable to load styles: Dark");
  for (const ModuleNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string text = form::ApplicationErrorText(error, c.module);
    const std::u16string prefix = u"Exception EStyleEngineException in module " + c.shown + u" at ";
    EXPECT_TRUE(text.starts_with(prefix)) << rtl::ToUtf8(text);
    const std::size_t lineBreak = text.find(u'\n');
    ASSERT_NE(lineBreak, std::u16string::npos);
    EXPECT_EQ(text.find(u'\n', lineBreak + 1), std::u16string::npos) << "two lines only";
    EXPECT_EQ(text.substr(lineBreak + 1), u"Unable to load styles: Dark.");
  }
}

}  // namespace
