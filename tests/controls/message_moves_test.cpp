// Caret moves over a message of several lines: a line break is one step, and word moves stop at
// the ends of lines.

#include "controls/MessageMoves.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// a b ␠ c d CR LF ␠ ␠ e f CR g and a surrogate pair: 15 units.
const std::u16string kText =
    u"ab cd\r\n  ef\rg"
    u"\U0001F600";

struct Move {
  std::size_t from;
  std::size_t next;
  std::size_t previous;
};

TEST(MessageMoves, ACharacterMoveStepsOverALineBreakAndASurrogatePairAsOne) {
  const Move moves[] = {
      {0, 1, 0},    {4, 5, 3},    {5, 7, 4},     // to the line end, then over CR LF
      {6, 7, 5},                                 // between CR and LF, where EM_SETSEL can put it
      {7, 8, 5},    {11, 12, 10}, {12, 13, 11},  // a lone CR
      {13, 15, 12}, {15, 15, 13}, {99, 15, 13},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.from);
    EXPECT_EQ(controls::NextInMessage(kText, m.from), m.next);
    EXPECT_EQ(controls::PreviousInMessage(kText, m.from), m.previous);
  }
}

TEST(MessageMoves, AWordMoveStopsAtTheEndAndTheStartOfALine) {
  const Move moves[] = {
      {0, 3, 0},   {3, 5, 0},  // the last word of a line goes to its end
      {5, 9, 3},               // the line end goes to the next line's first word
      {9, 11, 5},              // the first word of a line goes back to the line before's end
      {11, 12, 9}, {12, 15, 11}, {15, 15, 12},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.from);
    EXPECT_EQ(controls::NextWordInMessage(kText, m.from), m.next);
    EXPECT_EQ(controls::PreviousWordInMessage(kText, m.from), m.previous);
  }
}

}  // namespace
