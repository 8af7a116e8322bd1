/*
 * Checks how text is made visible before it is shown: characters that would steer a terminal or
 * stay unseen are replaced by a spelled-out code, while ordinary text passes unchanged.
 * EscapeControls is tested with backslash notation, EscapeWindowsName with an angle-bracket form
 * that suits paths. NeedsEscape, the decision for a single code point, is probed at the borders of
 * its ranges.
 */
#include "core/EscapedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The name becomes part of the test name, so it must be unique and free of blanks and punctuation.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

class EscapeControlsCases : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControlsCases, ShowsWhatATerminalWouldActOnOrNobodyWouldSee) {
  EXPECT_EQ(rtl::EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeControlsCases,
    testing::Values(
        EscapeCase{"PlainTextUnchanged", "'12a' is not valid", "'12a' is not valid"},
        EscapeCase{"NonAsciiUnchanged",
                   "1\xC2\xB7"
                   "5 \xD4\xB1 \xE2\x82\xAC \xD9\xA3",
                   "1\xC2\xB7"
                   "5 \xD4\xB1 \xE2\x82\xAC \xD9\xA3"},
        // The escape itself is escaped, so that a text and the character it spells differ.
        EscapeCase{"BackslashDoubled", "a\\x0b1\\", "a\\\\x0b1\\\\"},
        EscapeCase{"ControlNotTakenForBackslashText",
                   "a\x0b"
                   "1",
                   "a\\x0b1"},
        EscapeCase{"TerminalTitleAndClear", "\x1b]0;TITLE\x07\x1b[2J",
                   "\\x1b]0;TITLE\\x07\\x1b[2J"},
        EscapeCase{"LineBreaksAndTab", "a\rb\nc\td", "a\\x0db\\x0ac\\x09d"},
        EscapeCase{"NulAndDelete", "a\0b\x7F"s, "a\\x00b\\x7f"},
        EscapeCase{"C1Controls",
                   "\xC2\x80\xC2\x85\xC2\x9B"
                   "2J\xC2\x9F\xC2\xA0",
                   "\\u0080\\u0085\\u009b2J\\u009f\xC2\xA0"},
        // A lone 0x9B is the 8-bit CSI to a terminal that takes Latin-1.
        EscapeCase{"RawCsiByteOfInvalidUtf8",
                   ":9\x9B"
                   "2J",
                   ":9\\x9b2J"},
        EscapeCase{"LineAndParagraphSeparators",
                   "a\xE2\x80\xA8"
                   "b\xE2\x80\xA9",
                   "a\\u2028b\\u2029"},
        EscapeCase{"BidirectionalControls",
                   "\xE2\x80\xAE"
                   "21\xE2\x81\xA6\xD8\x9C\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA9",
                   "\\u202e21\\u2066\\u061c\\u200f\\u202a\\u2069"},
        // '<BOM>12' must not read as '12'.
        EscapeCase{"InvisibleFormatCharacters",
                   "'\xEF\xBB\xBF"
                   "12' 1\xC2\xAD"
                   "2 1\xE2\x80\x8B"
                   "2\xE2\x81\xA0\xE3\x85\xA4\xEF\xB8\x8F",
                   "'\\ufeff12' 1\\u00ad2 1\\u200b2\\u2060\\u3164\\ufe0f"},
        EscapeCase{"FormatCharactersBeyondThePlane", "\xF3\xA0\x80\x81\xF0\x9D\x85\xB3",
                   "\\U000e0001\\U0001d173"},
        EscapeCase{"InvalidUtf8Bytes",
                   "a\xFF\xC2"
                   "b\xED\xA0\x80",
                   "a\\xff\\xc2b\\xed\\xa0\\x80"},
        EscapeCase{"VisibleCharacterBeyondThePlane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The edges of the table's ranges: the first and last code point escaped, their neighbours not.
TEST(NeedsEscape, StopsAtTheEdgesOfEachRange) {
  struct Edge {
    char32_t cp;
    bool escaped;
  };
  // Most entries sit next to a border, so a range that is one too long or too short fails: 0x200A
  // stays and 0x200B is escaped, 0xE0FFF is escaped and 0xE1000 stays.
  for (const Edge& edge :
       {Edge{0x1F, true},     Edge{0x20, false},    Edge{0x7E, false},   Edge{0x7F, true},
        Edge{0x9F, true},     Edge{0xA0, false},    Edge{0xAC, false},   Edge{0xAD, true},
        Edge{0xAE, false},    Edge{0x200A, false},  Edge{0x200B, true},  Edge{0x2010, false},
        Edge{0x2027, false},  Edge{0x202F, false},  Edge{0x206F, true},  Edge{0x2070, false},
        Edge{0xFEFE, false},  Edge{0xFEFF, true},   Edge{0xFFFB, true},  Edge{0xFFFC, false},
        Edge{0xFFFD, false},  Edge{0xDFFFF, false}, Edge{0xE0000, true}, Edge{0xE0FFF, true},
        Edge{0xE1000, false}, Edge{0x10FFFF, false}}) {
    // The unary plus turns the char32_t into a plain integer, which the stream can print as a hex
    // number.
    EXPECT_EQ(rtl::NeedsEscape(edge.cp), edge.escaped) << std::hex << "U+" << +edge.cp;
  }
}

}  // namespace

namespace {

// Backslashes stay single here, so '<' takes over as the character that must itself be escaped.
// Otherwise a name that literally contains <U+0041> would look like an escaped 'A'. The closing
// '>' needs no escape.
TEST(EscapeWindowsName, ReadsAsAWindowsPathAndStillNamesOneOriginal) {
  struct Case {
    std::string wtf8;
    std::string shown;
  };
  // The bytes ED A0 80 give one <U+D800> here, whereas EscapeControls treats them as invalid UTF-8
  // and writes three separate \x codes. Codes have upper-case digits, four within the first plane
  // and six beyond it, as in <U+0E0001>.
  const Case cases[] = {
      {"C:\\work\\z\xC3\xA4hlung.tsv", "C:\\work\\z\xC3\xA4hlung.tsv"},  // backslashes stay single
      {"C:\\x41.tsv", "C:\\x41.tsv"},             // no escape syntax to be mistaken for
      {"a\x1b[31m.tsv", "a<U+001B>[31m.tsv"},     // what a terminal acts on
      {"a\xE2\x80\xAE.tsv", "a<U+202E>.tsv"},     // a bidi control
      {"a\xED\xA0\x80.tsv", "a<U+D800>.tsv"},     // a lone surrogate of the wide name
      {"a<U+0041>.tsv", "a<U+003C>U+0041>.tsv"},  // '<' itself: no look-alike
      {"\xF0\x9F\x98\x80\xF3\xA0\x80\x81", "\xF0\x9F\x98\x80<U+0E0001>"},  // beyond the plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rtl::EscapeWindowsName(c.wtf8), c.shown);
  }
}

}  // namespace
