// Outside text as boxes and captions show it: what would break the line, hide itself or reorder
// the words around it becomes visible, and quoted input is isolated.

#include "core/ShownText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/ErrorMessage.h"
#include "core/EscapedText.h"
#include "core/Exceptions.h"
#include "core/StrToFloat.h"
#include "core/Utf.h"

namespace {

TEST(VisibleControls, EscapesWhatWouldBreakHideOrReorderAndKeepsTheRest) {
  const struct {
    const char* name;
    std::u16string text;
    std::u16string shown;
  } cases[] = {
      {"plain text", u"Kestrin 12,5 \u00C9t\u00E9", u"Kestrin 12,5 \u00C9t\u00E9"},
      {"empty", u"", u""},
      {"line feed and carriage return", u"A\nb\r", u"A\\x0Ab\\x0D"},
      {"terminal title sequence",
       u"A\x1B]0;x\x07"
       u"b",
       u"A\\x1B]0;x\\x07b"},
      {"NUL, TAB, DEL", std::u16string(u"a\0b\tc\x7F", 6), u"a\\x00b\\x09c\\x7F"},
      {"8-bit CSI and NEL", u"\u009B2J\u0085", u"\\u009B2J\\u0085"},
      {"line and paragraph separators", u"a\u2028b\u2029", u"a\\u2028b\\u2029"},
      {"right-to-left override", u"\u202E12 volts", u"\\u202E12 volts"},
      {"every embedding and isolate", u"\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069",
       u"\\u202A\\u202B\\u202C\\u202D\\u2066\\u2067\\u2068\\u2069"},
      {"marks", u"\u200E\u200F\u061C", u"\\u200E\\u200F\\u061C"},
      {"invisible characters", u"\uFEFF1\u200B2\u00AD3\u2060", u"\\uFEFF1\\u200B2\\u00AD3\\u2060"},
      {"joiners write scripts and emoji", u"\u0645\u06CC\u200C\u0631 \U0001F469\u200D\U0001F4BB",
       u"\u0645\u06CC\u200C\u0631 \U0001F469\u200D\U0001F4BB"},
      {"right-to-left letters stay", u"\u05E9\u05DC\u05D5\u05DD", u"\u05E9\u05DC\u05D5\u05DD"},
      {"pair beyond the BMP stays", u"\U00010400x", u"\U00010400x"},
      {"tag beyond the BMP", u"1\U000E0031", u"1\\U000E0031"},
      {"variation selector", u"1\uFE0F", u"1\\uFE0F"},
      {"lone surrogates", std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)},
       u"a\\uD800b\\uDC00"},
      {"high surrogate at the end", std::u16string{u'a', char16_t(0xDBFF)}, u"a\\uDBFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::VisibleControls(c.text), c.shown) << c.name;
  }
}

// Every character of the Basic Multilingual Plane between two letters, against the one table:
// printable ASCII is decided without it, and copied in runs.
TEST(VisibleControls, AgreesWithTheEscapeTableOnEveryCharacter) {
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const std::u16string text{u'a', static_cast<char16_t>(c), u'b'};
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    const bool escaped = surrogate || (rtl::NeedsEscape(c) && c != 0x200C && c != 0x200D);
    const std::u16string shown = rtl::VisibleControls(text);
    if (escaped) {
      EXPECT_NE(shown, text) << std::hex << static_cast<unsigned>(c);
      EXPECT_EQ(shown.substr(0, 2), u"a\\") << std::hex << static_cast<unsigned>(c);
    } else {
      EXPECT_EQ(shown, text) << std::hex << static_cast<unsigned>(c);
    }
    // The check that lets a box show a message without copying it agrees with the quote.
    EXPECT_EQ(rtl::ShowsAsItIs(text), rtl::IsolatedQuote(text) == text)
        << std::hex << static_cast<unsigned>(c);
  }
}

TEST(IsolatedQuote, IsolatesInputThatCouldRunRightToLeftWithNothingInsideToEndTheIsolate) {
  const std::u16string hebrew = u"\u05E9\u05DC\u05D5\u05DD";
  EXPECT_EQ(rtl::IsolatedQuote(hebrew + u" 12"), u"\u2068" + hebrew + u" 12\u2069");
  EXPECT_EQ(rtl::IsolatedQuote(u"\u0661\u0662"), u"\u2068\u0661\u0662\u2069");  // Arabic digits
  // Left-to-right text is shown as it is: the marks would change nothing but a copy.
  EXPECT_EQ(rtl::IsolatedQuote(u"12 x \u00E9\u0301"), u"12 x \u00E9\u0301");
  EXPECT_EQ(rtl::IsolatedQuote(u""), u"");
  EXPECT_EQ(rtl::IsolatedQuote(u"1\x1B[2J"), u"1\\x1B[2J");
  // An early closing mark or an opening one left open would let the rest of the line go.
  EXPECT_EQ(rtl::IsolatedQuote(u"\u2069\u202E\u05D0"), u"\u2068\\u2069\\u202E\u05D0\u2069");
  EXPECT_EQ(rtl::IsolatedQuote(u"\u2067\u05D0"), u"\u2068\\u2067\u05D0\u2069");
  // Controls made visible leave nothing that runs right to left.
  EXPECT_EQ(rtl::IsolatedQuote(u"\u202E12"), u"\\u202E12");
}

std::u16string ShownConversionError(std::u16string_view text) {
  try {
    rtl::StrToFloat(text);
  } catch (const rtl::EConvertError& error) {
    EXPECT_EQ(error.Message(),
              u"'" + std::u16string(text) + u"' is not a valid floating point value");
    return rtl::MessageToShow(rtl::MessageWithFullStop(error.Message()), error.Quoted());
  }
  ADD_FAILURE() << "no conversion error for " << rtl::ToUtf8(text);
  return {};
}

TEST(MessageToShow, SetsTheQuotedInputApartAndLeavesTheProgramsWordsAlone) {
  EXPECT_EQ(ShownConversionError(u"\u202E12 volts is fine"),
            u"'\\u202E12 volts is fine' is not a valid floating point value.");
  EXPECT_EQ(ShownConversionError(u"\u05E9\u05DC\u05D5\u05DD"),
            u"'\u2068\u05E9\u05DC\u05D5\u05DD\u2069' is not a valid floating point value.");
  EXPECT_EQ(ShownConversionError(u"\uFEFF12"), u"'\\uFEFF12' is not a valid floating point value.");
  EXPECT_EQ(ShownConversionError(u"1,5"), u"'1,5' is not a valid floating point value.");
  // A message that quotes nothing is shown as it is.
  EXPECT_EQ(rtl::MessageToShow(u"a\u202Eb", {}), u"a\u202Eb");
  EXPECT_EQ(rtl::EZeroDivide(rtl::kZeroDivideMessage).Quoted().length, 0U);
}

// A message of megabytes is not copied when its quote shows as it is: the buffer moved in is
// the one returned.
TEST(MessageToShow, KeepsTheBufferOfAMessageThatNeedsNoChange) {
  std::u16string message = u"'" + std::u16string(100'000, u'x') + u"' is not valid";
  const char16_t* const buffer = message.data();
  const std::u16string shown = rtl::MessageToShow(std::move(message), rtl::QuotedPart{1, 100'000});
  EXPECT_EQ(shown.data(), buffer);
  EXPECT_EQ(shown.size(), 100'015U);
  // One character to escape: a new text, the rest unchanged around it.
  EXPECT_EQ(rtl::MessageToShow(u"'x\ty' no", rtl::QuotedPart{1, 3}), u"'x\\x09y' no");
}

TEST(MessageToShow, AQuotedPartBeyondTheMessageIsCutToIt) {
  EXPECT_EQ(rtl::MessageToShow(u"a\u05D0", rtl::QuotedPart{1, 99}), u"a\u2068\u05D0\u2069");
  EXPECT_EQ(rtl::MessageToShow(u"ab", rtl::QuotedPart{7, 3}), u"ab");
  const rtl::EConvertError error(u"a\u05D0", rtl::QuotedPart{1, 99});
  EXPECT_EQ(error.Quoted().begin, 1U);
  EXPECT_EQ(error.Quoted().length, 1U);
}

}  // namespace
