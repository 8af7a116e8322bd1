/*
 * Checks the rule for a decimal separator given as text, both its message and the settings built
 * from it. SeparatorProblem returns an empty string for a good separator and a message otherwise;
 * FormatSettingsWith must give settings in exactly the cases without a message. The table runs
 * both on the same text, and a last test checks how a refused text is quoted.
 */
#include "core/SeparatorRule.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Utf.h"

namespace {

struct RuleCase {
  const char* name;
  std::u16string separator;
  const char* problem;  // the start of the message; empty when accepted
};

class SeparatorRuleCases : public testing::TestWithParam<RuleCase> {};

TEST_P(SeparatorRuleCases, AcceptsOneCharacterThatCannotBeConfused) {
  const RuleCase& c = GetParam();
  const std::string problem = rtl::SeparatorProblem(c.separator);
  // An empty prefix matches any message, so for accepted rows this line proves nothing; the next
  // one demands that the message is empty too.
  EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
  EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << problem;
  const std::optional<rtl::TFormatSettings> settings = rtl::FormatSettingsWith(c.separator);
  // The two functions must agree on whether the text is accepted.
  ASSERT_EQ(settings.has_value(), problem.empty());
  if (settings) {
    EXPECT_EQ(settings->DecimalSeparator, c.separator[0]);
  }
}

// Ends at the opening quote, so rows can match it whatever text was refused; the last test adds
// the text and the closing quote.
constexpr const char* kOne =
    "the decimal separator must be one character (from the Basic Multilingual Plane), not '";

// U+1D7CE is one character but two UTF-16 units, so it is refused like ",,". The lone surrogate is
// a single unit, yet no character.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorRuleCases,
    testing::Values(
        RuleCase{"Comma", u",", ""}, RuleCase{"Point", u".", ""},
        RuleCase{"ArabicDecimal", u"\u066B", ""}, RuleCase{"MiddleDot", u"\u00B7", ""},
        RuleCase{"Tab", u"\t", "the decimal separator must not be a control character"},
        RuleCase{"LineFeed", u"\n", "the decimal separator must not be a control character"},
        RuleCase{"CarriageReturn", u"\r", "the decimal separator must not be a control"},
        RuleCase{"Digit", u"5",
                 "the decimal separator must not be a digit, a sign, 'e', 'E' or "
                 "a blank, not '5'"},
        RuleCase{"SmallE", u"e", "the decimal separator must not be a digit"},
        RuleCase{"CapitalE", u"E", "the decimal separator must not be a digit"},
        RuleCase{"LineSeparator", u"\u2028",
                 "the decimal separator must not be a digit, a sign, "
                 "'e', 'E' or a blank, not '\u2028' (U+2028)"},
        RuleCase{"RightToLeftOverride", u"\u202E",
                 "the decimal separator must not be an invisible or format character, a "
                 "combining mark or unassigned, not U+202E"},
        RuleCase{"None", u"", kOne}, RuleCase{"Two", u",,", kOne},
        RuleCase{"WindowsThree", u".,;", kOne}, RuleCase{"BeyondThePlane", u"\U0001D7CE", kOne},
        RuleCase{"LoneSurrogate", std::u16string(1, char16_t(0xD800)), kOne}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(SeparatorRule, QuotesWhatIsNotOneCharacterAsItIs) {
  EXPECT_EQ(rtl::SeparatorProblem(u".,;"), std::string(kOne) + ".,;'");
  // A lone surrogate keeps its own bytes for the escaper, not those of U+FFFD.
  EXPECT_EQ(rtl::SeparatorProblem(std::u16string{u'a', char16_t(0xDC00)}),
            std::string(kOne) + "a\xED\xB0\x80'");
}

}  // namespace
