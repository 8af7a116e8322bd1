/*
 * Checks how an error message is completed for display and how the exception classes carry it. A
 * table pairs messages with their displayed form, and the remaining tests cover the class
 * hierarchy and the UTF-8 text returned by what().
 */
#include "core/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Exceptions.h"

namespace {

struct Case {
  const char* label;
  std::u16string message;
  std::u16string shown;
};

// Found by argument-dependent lookup, so it must stay in the namespace of Case. The labels contain
// blanks and cannot serve as test names; this is how they reach the output.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.label;
}

class MessageWithFullStopTable : public testing::TestWithParam<Case> {};

// The last character decides by its code: '/' (0x2F) lies just above '.' (0x2E) and gets a full
// stop, while '-' (0x2D) and '.' itself do not. An empty message has no last character and stays
// empty.
TEST_P(MessageWithFullStopTable, AppendsAFullStopOnlyAfterCharactersAboveIt) {
  EXPECT_EQ(rtl::MessageWithFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MessageWithFullStopTable,
    testing::Values(Case{"empty", u"", u""},
                    Case{"letter", u"Floating point overflow", u"Floating point overflow."},
                    Case{"digit", u"Error 42", u"Error 42."}, Case{"full stop", u"Done.", u"Done."},
                    Case{"comma", u"a,", u"a,"}, Case{"hyphen", u"a-", u"a-"},
                    Case{"closing bracket", u"(a)", u"(a)"},
                    Case{"quotation mark", u"say \"a\"", u"say \"a\""},
                    Case{"apostrophe", u"'x'", u"'x'"}, Case{"blank", u"a ", u"a "},
                    Case{"slash is above the full stop", u"a/", u"a/."},
                    Case{"colon", u"a:", u"a:."},
                    Case{"non-ASCII letter", u"Ohm \u03A9", u"Ohm \u03A9."},
                    Case{"no-break space is above", u"a\u00A0", u"a\u00A0."},
                    Case{"conversion message", u"'x' is not a valid floating point value",
                         u"'x' is not a valid floating point value."}));

// EXPECT_THROW accepts derived classes, so each line proves that a handler for the base catches
// the error. Integer overflow is checked against EIntError, not EMathError.
TEST(Exceptions, FloatingPointErrorsShareTheMathBase) {
  EXPECT_THROW(throw rtl::EZeroDivide(rtl::kZeroDivideMessage), rtl::EMathError);
  EXPECT_THROW(throw rtl::EInvalidOp(rtl::kInvalidOpMessage), rtl::EMathError);
  EXPECT_THROW(throw rtl::EOverflow(rtl::kOverflowMessage), rtl::EMathError);
  EXPECT_THROW(throw rtl::EIntOverflow(rtl::kIntOverflowMessage), rtl::EIntError);
  EXPECT_THROW(throw rtl::EConvertError(u"x"), rtl::Exception);
}

// The second character is a surrogate pair in the UTF-16 message and must come out as one
// four-byte sequence, not as two encoded halves.
TEST(Exceptions, WhatIsTheMessageInUtf8) {
  const rtl::EConvertError error(u"'\u00B5\U0001F600' is not a valid floating point value");
  EXPECT_STREQ(error.what(), "'\xC2\xB5\xF0\x9F\x98\x80' is not a valid floating point value");
}

}  // namespace
