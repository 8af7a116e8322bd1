// The rules of a field that holds a long text itself: character and word moves, the word a double
// click selects, and the first position drawn.

#include "controls/LongText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(LongText, CharacterMovesStepOverASurrogatePairAndStopAtTheEnds) {
  const std::u16string text =
      u"1\U0001F600"
      u"2";  // 1, a pair, 2
  struct Move {
    std::size_t from;
    std::size_t next;
    std::size_t previous;
  };
  const Move moves[] = {{0, 1, 0}, {1, 3, 0}, {3, 4, 1}, {4, 4, 3}, {9, 4, 3}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.from);
    EXPECT_EQ(controls::NextCharacter(text, m.from), m.next);
    EXPECT_EQ(controls::PreviousCharacter(text, m.from), m.previous);
  }
}

TEST(LongText, WordMovesGoToTheStartOfAWordAndADoubleClickTakesTheRunUnderIt) {
  const std::u16string text = u"12  345\t6e7 ";
  struct Word {
    std::size_t at;
    std::size_t next;
    std::size_t previous;
    std::pair<std::size_t, std::size_t> around;
  };
  const Word words[] = {
      {0, 4, 0, {0, 2}},   {1, 4, 0, {0, 2}},     {2, 4, 0, {2, 4}},
      {4, 8, 0, {4, 7}},   {5, 8, 4, {4, 7}},     {7, 8, 4, {7, 8}},
      {8, 12, 4, {8, 11}}, {11, 12, 8, {11, 12}}, {12, 12, 8, {11, 12}},
  };
  for (const Word& w : words) {
    SCOPED_TRACE(w.at);
    EXPECT_EQ(controls::NextWord(text, w.at), w.next);
    EXPECT_EQ(controls::PreviousWord(text, w.at), w.previous);
    EXPECT_EQ(controls::WordAround(text, w.at), w.around);
  }
  EXPECT_EQ(controls::WordAround(u"", 0), std::make_pair(std::size_t{0}, std::size_t{0}));
}

TEST(LongText, TheFirstPositionDrawnMovesOnlyAsFarAsTheCaretNeeds) {
  struct Shown {
    std::size_t first;
    std::size_t caret;
    std::size_t expected;
  };
  const Shown cases[] = {
      {100, 150, 100},  // the caret within the span: no scrolling
      {100, 90, 90},    // before the first: the caret becomes the first
      {100, 500, 400},  // far after it: the span before the caret
      {0, 50, 0},      {70, 0, 0},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(controls::ShownFrom(c.first, c.caret, 100), c.expected) << c.first << " " << c.caret;
  }
}

}  // namespace
