/*
 * Checks which reason RefusalOf gives for refusing a character as a separator, or that it gives
 * none. A single table drives a single parameterized test: each row holds a character and the
 * reason expected for it, and the row's name becomes part of the test's name. The rows share no
 * state, so each can run alone and in any order.
 */
#include "core/RefusedSeparators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rtl::RefusalOf;
using rtl::SeparatorRefusal;

struct RefusalCase {
  // GoogleTest builds the test name from this through the function at the end of the table, so it
  // must be unique among the rows and hold only letters, digits or underscores.
  const char* name;
  // One UTF-16 unit, so a row cannot hold a character beyond U+FFFF.
  char16_t c;
  // kNone means that the character is not refused, as for the comma and the full stop.
  SeparatorRefusal refusal;
};

class RefusalCases : public testing::TestWithParam<RefusalCase> {};

// Neighbouring rows pin the borders between classes: '9' is a digit and ':' right after it is
// accepted, while U+202E is invisible and U+202F right after it is a blank. A range that is one
// too long or too short at such a border fails a row.
TEST_P(RefusalCases, ClassifiesTheCharacter) {
  EXPECT_EQ(RefusalOf(GetParam().c), GetParam().refusal);
}

// Range ends and their neighbours, where a wrong table or search shows first.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalCases,
    testing::Values(RefusalCase{"Nul", u'\0', SeparatorRefusal::kControl},
                    RefusalCase{"UnitSeparator", u'\x1F', SeparatorRefusal::kControl},
                    RefusalCase{"Space", u' ', SeparatorRefusal::kBlank},
                    RefusalCase{"ExclamationMark", u'!', SeparatorRefusal::kNone},
                    RefusalCase{"Plus", u'+', SeparatorRefusal::kSign},
                    RefusalCase{"Comma", u',', SeparatorRefusal::kNone},
                    RefusalCase{"HyphenMinus", u'-', SeparatorRefusal::kSign},
                    RefusalCase{"FullStop", u'.', SeparatorRefusal::kNone},
                    RefusalCase{"Zero", u'0', SeparatorRefusal::kDigit},
                    RefusalCase{"Nine", u'9', SeparatorRefusal::kDigit},
                    RefusalCase{"Colon", u':', SeparatorRefusal::kNone},
                    RefusalCase{"Delete", u'\x7F', SeparatorRefusal::kControl},
                    RefusalCase{"LastC1", u'\x9F', SeparatorRefusal::kControl},
                    RefusalCase{"MiddleDot", u'\u00B7', SeparatorRefusal::kNone},
                    RefusalCase{"ArabicIndicZero", u'\u0660', SeparatorRefusal::kDigit},
                    RefusalCase{"ArabicIndicNine", u'\u0669', SeparatorRefusal::kDigit},
                    RefusalCase{"ArabicDecimalSeparator", u'\u066B', SeparatorRefusal::kNone},
                    RefusalCase{"DevanagariDigit", u'\u0966', SeparatorRefusal::kDigit},
                    RefusalCase{"OghamSpaceMark", u'\u1680', SeparatorRefusal::kBlank},
                    RefusalCase{"ZeroWidthJoiner", u'\u200D', SeparatorRefusal::kInvisible},
                    RefusalCase{"LineSeparator", u'\u2028', SeparatorRefusal::kBlank},
                    RefusalCase{"RightToLeftOverride", u'\u202E', SeparatorRefusal::kInvisible},
                    RefusalCase{"NarrowNoBreakSpace", u'\u202F', SeparatorRefusal::kBlank},
                    RefusalCase{"WordJoiner", u'\u2060', SeparatorRefusal::kInvisible},
                    RefusalCase{"MinusSign", u'\u2212', SeparatorRefusal::kSign},
                    RefusalCase{"BrailleBlank", u'\u2800', SeparatorRefusal::kInvisible},
                    RefusalCase{"HangulFiller", u'\u3164', SeparatorRefusal::kInvisible},
                    RefusalCase{"VariationSelector", u'\uFE0F', SeparatorRefusal::kInvisible},
                    RefusalCase{"FullwidthPlus", u'\uFF0B', SeparatorRefusal::kSign},
                    RefusalCase{"FullwidthFullStop", u'\uFF0E', SeparatorRefusal::kNone},
                    RefusalCase{"PrivateUse", u'\uE000', SeparatorRefusal::kInvisible},
                    RefusalCase{"ReplacementCharacter", u'\uFFFD', SeparatorRefusal::kNone},
                    RefusalCase{"LastNoncharacter", u'\uFFFF', SeparatorRefusal::kInvisible}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
