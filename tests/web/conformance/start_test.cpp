// The program's start on the page with the separator of the browser's language, held to the rule
// every window applies.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "web/WebKestrin.h"

// clang-format off
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(void, clear_start_page, (), {
  document.getElementById("window").replaceChildren();
  document.querySelectorAll("dialog").forEach((box) => box.remove());
});
// Takes the box the page has queued, reads its message before the click closes it, and compares
// just the start, so wording after the expected text is left open. With no open dialog the text
// read is empty, and a non-empty expectation gives 0.
EM_JS(int, queued_box_shows, (const char16_t* text, int length), {
  Module.kestrinPage.showNextBox();
  const box = document.querySelector("dialog[open]");
  const shown = box ? box.querySelector(".message").value : "";
  if (box) box.querySelector(".buttons button").click();
  return shown.startsWith(kestrinText(text, length)) ? 1 : 0;
});
// NOLINTEND
// clang-format on

namespace {

// Starting the program writes the process-wide format settings, so the fixture copies them when it
// is constructed, before the test body runs, and puts them back afterwards. Without that, one
// test's separator would still be in force in the next.
class WebStart : public testing::Test {
 protected:
  void SetUp() override { clear_start_page(); }
  void TearDown() override {
    rtl::FormatSettings = saved_;
    clear_start_page();
  }

 private:
  rtl::TFormatSettings saved_ = rtl::FormatSettings;
};

TEST_F(WebStart, TheLanguagesSeparatorIsTheOneInForce) {
  const web::WebKestrin program(u",");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');
}

TEST_F(WebStart, ASeparatorTheRuleRefusesStopsTheStartAndSaysWhy) {
  // A control character, a letter, an empty text, two characters and a Unicode line separator.
  for (const std::u16string refused : {u"\t", u"e", u"", u",,", u"\u2028"}) {
    try {
      const web::WebKestrin program(refused);
      // Reached when the constructor returns without throwing; the failure is not fatal, so the
      // remaining separators are still tried.
      ADD_FAILURE() << "started with a refused separator";
    } catch (const rtl::Exception& e) {
      EXPECT_TRUE(e.Message().starts_with(
          u"The decimal separator of the browser's language cannot be used: "));
    }
  }
}

TEST_F(WebStart, ARefusedChangeKeepsTheLastSeparatorAndABoxSaysSo) {
  web::WebKestrin program(u",");
  program.FollowLanguage(u"\t");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');
  const std::u16string start =
      u"The new decimal separator of the browser's language cannot be used";
  EXPECT_EQ(queued_box_shows(start.data(), static_cast<int>(start.size())), 1);
  // A refusal does not end the following: the next acceptable separator still takes effect.
  program.FollowLanguage(u".");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u'.');
}

}  // namespace
