/*
 * Checks that batch::EscapeControls turns characters a terminal would act on, and bytes that are
 * not valid UTF-8, into visible escapes while leaving other text as it is. Each case pairs an
 * input with the exact string expected, and one parameterized test compares them.
 */
#include "batch/EscapedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

class EscapeControlsCases : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControlsCases, ShowsWhatATerminalWouldActOn) {
  EXPECT_EQ(batch::EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeControlsCases,
    testing::Values(EscapeCase{"PlainTextUnchanged", "'12a' is not valid", "'12a' is not valid"},
                    EscapeCase{"NonAsciiUnchanged",
                               "1\xC2\xB7"
                               "5 \xD4\xB1 \xE2\x82\xAC",
                               "1\xC2\xB7"
                               "5 \xD4\xB1 \xE2\x82\xAC"},
                    EscapeCase{"BackslashUnchanged", "a\\x1b", "a\\x1b"},
                    EscapeCase{"TerminalTitleAndClear", "\x1b]0;TITLE\x07\x1b[2J",
                               "\\x1b]0;TITLE\\x07\\x1b[2J"},
                    EscapeCase{"LineBreaksAndTab", "a\rb\nc\td", "a\\x0db\\x0ac\\x09d"},
                    EscapeCase{"NulAndDelete", "a\0b\x7F"s, "a\\x00b\\x7f"},
                    EscapeCase{"C1Controls",
                               "\xC2\x80\xC2\x9B"
                               "2J\xC2\x9F\xC2\xA0",
                               "\\u0080\\u009b2J\\u009f\xC2\xA0"},
                    EscapeCase{"LineAndParagraphSeparators",
                               "a\xE2\x80\xA8"
                               "b\xE2\x80\xA9",
                               "a\\u2028b\\u2029"},
                    EscapeCase{"BidirectionalControls",
                               "\xE2\x80\xAE"
                               "21\xE2\x81\xA6\xD8\x9C\xE2\x80\x8F",
                               "\\u202e21\\u2066\\u061c\\u200f"},
                    EscapeCase{"InvalidUtf8Bytes",
                               "a\xFF\xC2"
                               "b\xED\xA0\x80",
                               "a\\xff\\xc2b\\xed\\xa0\\x80"},
                    EscapeCase{"CharacterBeyondThePlane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
