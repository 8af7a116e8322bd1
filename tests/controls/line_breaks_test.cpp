// Where a long message's text breaks into lines: hard breaks, words at blanks, long runs anywhere,
// surrogate pairs whole; and where a line ends without its break.

#include "controls/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every unit one pixel wide, 'W' three; a character beyond the basic ones two.
class LineBreaksTest : public ::testing::Test {
 protected:
  // The table has one width for each possible UTF-16 unit, so a unit can index it directly.
  LineBreaksTest() : widths_(65536, 1) { widths_[u'W'] = 3; }

  // Gives the offset at which each line starts; the 2 passed on is the width of a surrogate pair,
  // which the table can't hold.
  std::vector<std::size_t> Break(std::u16string_view text, int lineWidth) const {
    return controls::BreakLines(text, widths_, 2, lineWidth);
  }

  // The lines' texts, without their breaks.
  std::vector<std::u16string> Lines(std::u16string_view text, int lineWidth) const {
    const std::vector<std::size_t> starts = Break(text, lineWidth);
    std::vector<std::u16string> lines;
    // A line reaches to the next line's start, the last one to the end of the text, and LineEnd
    // then takes off the break. In "ab\r\ncd" the second line starts at 4, and the first must end
    // at 2.
    for (std::size_t line = 0; line < starts.size(); ++line) {
      const std::size_t next = line + 1 < starts.size() ? starts[line + 1] : text.size();
      lines.emplace_back(
          text.substr(starts[line], controls::LineEnd(text, starts[line], next) - starts[line]));
    }
    return lines;
  }

 private:
  std::vector<int> widths_;
};

// Blanks stay on the line they follow, even past the width: at width 4, "ghij " keeps its blank
// and "k" starts the next line. A pair is never split, and a line takes at least one character
// even if that is too wide, so breaking always moves forward.
TEST_F(LineBreaksTest, LinesBreakAtLineEndsAtBlanksAndAnywhereInARunLongerThanALine) {
  const std::u16string pair = u"\U0001F600";
  const struct Case {
    const char* name;
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"empty", u"", 10, {u""}},
      {"fits", u"abc def", 10, {u"abc def"}},
      {"at the blank", u"abc def ghi", 8, {u"abc def ", u"ghi"}},
      {"blanks run past the width", u"abc    def", 4, {u"abc    ", u"def"}},
      {"a run longer than a line", u"ab cdefghij k", 4, {u"ab ", u"cdef", u"ghij ", u"k"}},
      {"wide characters", u"WWW", 7, {u"WW", u"W"}},
      {"LF", u"ab\ncd", 10, {u"ab", u"cd"}},
      {"CR LF", u"ab\r\ncd", 10, {u"ab", u"cd"}},
      {"CR", u"ab\rcd", 10, {u"ab", u"cd"}},
      {"LF CR is two breaks", u"ab\n\rcd", 10, {u"ab", u"", u"cd"}},
      {"a break at the end", u"ab\r\n", 10, {u"ab", u""}},
      {"breaks only", u"\n\n", 10, {u"", u"", u""}},
      {"a pair stays whole", u"a" + pair + u"b", 2, {u"a", pair, u"b"}},
      {"a pair is one character", pair + pair, 4, {pair + pair}},
      {"a lone surrogate is a unit", u"a\xD800", 2, {u"a\xD800"}},
      {"narrower than a character", u"WW", 1, {u"W", u"W"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
}

// One run over kLongRun changes the breaking of the whole text. At width 4 the first line is "ab
// c", so the second starts at 4; breaking at the blank would start it at 3.
TEST_F(LineBreaksTest, ATextWithARunLongerThanTheLimitBreaksEveryLineAnywhere) {
  std::u16string text = u"ab cd ";
  text.append(controls::kLongRun + 1, u'x');
  const std::vector<std::size_t> starts = Break(text, 4);
  ASSERT_GE(starts.size(), 2U);
  EXPECT_EQ(starts[1], 4U) << "the words around a long run break anywhere too";
  for (std::size_t line = 1; line < starts.size(); ++line) {
    // Blanks count towards the width here as well, so no line before the last exceeds four
    // one-pixel units.
    EXPECT_LE(starts[line] - starts[line - 1], 4U);
  }
  EXPECT_EQ(controls::LongestRun(text), controls::kLongRun + 1);
  // Line breaks and blanks both end a run, so the longest here is "cde".
  EXPECT_EQ(controls::LongestRun(u"ab\ncde f"), 3U);
  EXPECT_EQ(controls::LongestRun(u""), 0U);
}

}  // namespace
