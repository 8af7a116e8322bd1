#include "core/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf, RoundTripsEveryEncodingLength) {
  const std::u16string samples[] = {
      u"",
      u"12.5",
      u"\u00B5V \u00E9",
      u"\u066B\u20AC\uFFFD",
      u"\U0001F600 \U0010FFFF",
      std::u16string(1, u'\0') + u"a",
  };
  for (const std::u16string& text : samples) {
    const std::optional<std::u16string> back = rtl::FromUtf8(rtl::ToUtf8(text));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
    EXPECT_EQ(rtl::FromUtf8Lossy(rtl::ToUtf8(text)), text);
  }
  EXPECT_EQ(rtl::ToUtf8(u"\u00B5\u20AC\U0001F600"), "\xC2\xB5\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(rtl::ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(rtl::ToUtf8(u"a" + std::u16string(1, char16_t(0xDC00))), "a\xEF\xBF\xBD");
  // A low surrogate before a high one is no pair.
  EXPECT_EQ(rtl::ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD800)}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf, Wtf8KeepsLoneSurrogatesWhereUtf8ReadersRefuseThem) {
  const char16_t high = 0xD800;
  const char16_t low = 0xDFFF;
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"z\u00e4hlung \U0001F600.tsv", "z\xC3\xA4hlung \xF0\x9F\x98\x80.tsv"},  // as UTF-8
      {std::u16string{u'a', high, u'z'}, "a\xED\xA0\x80z"},
      {std::u16string{low}, "\xED\xBF\xBF"},
      {std::u16string{low, high}, "\xED\xBF\xBF\xED\xA0\x80"},  // reversed: no pair
      {std::u16string{high} + u"\U0001F600", "\xED\xA0\x80\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rtl::ToWtf8(c.text), c.bytes);
    EXPECT_EQ(rtl::FromWtf8(c.bytes), c.text);
  }
  // What carries a lone surrogate is not text to a UTF-8 reader.
  EXPECT_FALSE(rtl::FromUtf8(rtl::ToWtf8(std::u16string{high})).has_value());
  // Other ill-formed bytes still become U+FFFD.
  EXPECT_EQ(rtl::FromWtf8("a\xC2z\xED\x9F"), u"a\uFFFDz\uFFFD\uFFFD");
}

TEST(Utf, RejectsIllFormedUtf8) {
  const char* const illFormed[] = {
      "\x80",                  // continuation byte alone
      "\xC2",                  // truncated two-byte sequence
      "\xE2\x82",              // truncated three-byte sequence
      "\xC0\xAF",              // overlong '/'
      "\xE0\x80\xAF",          // overlong, three bytes
      "\xF0\x80\x80\xAF",      // overlong, four bytes
      "\xED\xA0\x80",          // encoded surrogate
      "\xF4\x90\x80\x80",      // beyond U+10FFFF
      "\xF8\x88\x80\x80\x80",  // five-byte form
      "\xFF",
      "a\xC2z",  // continuation missing
  };
  for (const char* bytes : illFormed) {
    EXPECT_FALSE(rtl::FromUtf8(bytes).has_value()) << testing::PrintToString(bytes);
    EXPECT_NE(rtl::FromUtf8Lossy(bytes).find(u'\uFFFD'), std::u16string::npos);
  }
  EXPECT_EQ(rtl::FromUtf8Lossy("a\xC2z"), u"a\uFFFDz");
}

}  // namespace
