// The entry filter for typed characters, alone and in the fields.

#include "form/FormFixture.h"
#include "form/NumericKeyFilter.h"

namespace form_test {
namespace {

// The filter decides from the key, the text already in the field and the separator; it is not told
// where the caret stands or what is selected.
struct FilterCase {
  const char* name;
  char16_t key;
  std::u16string text;  // the field's text before the key
  char16_t separator;
  bool passes;
};

// Just the ten ASCII digits count as digits, so those of other scripts are dropped. Signs and
// exponent letters are dropped too, although the conversion accepts them in pasted text.
TEST(NumericKeyFilter, PassesDigitsBackspaceAndOneSeparatorOnly) {
  const FilterCase cases[] = {
      {"digit 0", u'0', u"", u'.', true},
      {"digit 9", u'9', u"1.5", u'.', true},
      {"backspace in an empty field", u'\b', u"", u'.', true},
      {"backspace after a separator", u'\b', u"1.", u'.', true},
      {"separator into an empty field", u'.', u"", u'.', true},
      {"separator after digits", u'.', u"12", u'.', true},
      {"second separator", u'.', u"12.5", u'.', false},
      {"separator when the text starts with one", u'.', u".5", u'.', false},
      {"comma when the point is the separator", u',', u"12", u'.', false},
      {"point when the comma is the separator", u'.', u"12", u',', false},
      {"comma as separator", u',', u"12", u',', true},
      {"non-ASCII separator", u'\u066B', u"12", u'\u066B', true},
      {"second non-ASCII separator", u'\u066B', u"1\u066B2", u'\u066B', false},
      {"minus", u'-', u"", u'.', false},
      {"plus", u'+', u"", u'.', false},
      {"exponent letter", u'e', u"1", u'.', false},
      {"capital exponent letter", u'E', u"1", u'.', false},
      {"blank", u' ', u"1", u'.', false},
      {"Enter", u'\r', u"1", u'.', false},
      {"Escape", u'\x1b', u"1", u'.', false},
      {"Ctrl+A", u'\x01', u"1", u'.', false},
      {"Ctrl+Z", u'\x1a', u"1", u'.', false},
      {"Arabic-Indic digit", u'\u0663', u"", u'.', false},
      {"fullwidth digit", u'\uFF11', u"", u'.', false},
      {"high surrogate", u'\xD83D', u"", u'.', false},
      {"low surrogate", u'\xDE00', u"", u'.', false},
      {"NUL", u'\0', u"", u'.', false},
  };
  for (const FilterCase& c : cases) {
    // A passing key comes back unchanged, and a dropped one is replaced by the null character.
    EXPECT_EQ(form::FilterNumericKey(c.key, c.text, c.separator), c.passes ? c.key : u'\0')
        << c.name;
  }
}

TEST_F(FormTest, TypingIntoEachFieldPassesTheFilter) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Reopen();
    // The letters, the minus, the blank and the second point are dropped one by one, and what
    // remains is 12.34.
    Edit(i).TypeText(u"1a2.-3.e 4");
    EXPECT_EQ(Edit(i).Text(), u"12.34");
  }
}

TEST_F(FormTest, TheSeparatorIsDroppedWhereverTheCaretStandsOnceTheFieldHoldsOne) {
  Volt().TypeText(u"12.5");
  // Puts the caret behind the 1 with nothing selected.
  Volt().SetSelection(1, 0);
  Volt().TypeChar(u'.');
  EXPECT_EQ(Volt().Text(), u"12.5");
  // The filter sees the text as it is before the key replaces anything, so the selected separator
  // still counts as present.
  Volt().SelectAll();  // even over a selection that holds the only separator
  Volt().TypeChar(u'.');
  EXPECT_EQ(Volt().Text(), u"12.5");
  Volt().TypeChar(u'7');  // a digit replaces the selection
  EXPECT_EQ(Volt().Text(), u"7");

  Watt().TypeText(u"3.");
  Watt().TypeChar(u'\b');
  Watt().TypeText(u".5");  // once backspace removed it, the separator passes again
  EXPECT_EQ(Watt().Text(), u"3.5");
}

// The window is created under the comma. When the setting changes to the point, "2.,5" still loses
// its point and keeps its comma.
TEST_F(FormTest, TheFilterKeepsTheSeparatorCapturedAtCreation) {
  rtl::FormatSettings.DecimalSeparator = u',';
  // The fixture's first window was created before the comma was set, so a new one is needed to
  // capture it.
  Reopen();
  EXPECT_EQ(Peer().Separator(), u',');
  rtl::FormatSettings.DecimalSeparator = u'.';  // the regional settings change afterwards
  Volt().TypeText(u"2.,5");
  EXPECT_EQ(Volt().Text(), u"2,5");
  EXPECT_EQ(Peer().Separator(), u',');
}

// Typed, the minus, the e, the blank and the x would all be dropped. The text stays unchecked
// until a calculation reads it.
TEST_F(FormTest, PastedTextPassesNoFilter) {
  Ampere().Paste(u"-1e3 x");
  EXPECT_EQ(Ampere().Text(), u"-1e3 x");
}

}  // namespace
}  // namespace form_test
