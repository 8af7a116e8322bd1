// A field's undo history without a toolkit: which change a new text is, and how steps undo and
// redo. (The Qt tests compare the whole against Qt's own line edit.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/EditHistory.h"

namespace {

using controls::EditHistory;
using controls::EditSelection;
using controls::FindEdit;
using controls::TextEdit;
using Kind = TextEdit::Kind;

TEST(FindEditTest, TheCaretPlacesAChangeInARunOfEqualUnits) {
  struct Case {
    const char* name;
    std::u16string before;
    std::u16string after;
    EditSelection selection;
    std::size_t cursorAfter;
    Kind kind;
    std::size_t position;
    std::u16string removed;
    std::u16string inserted;
  };
  const Case cases[] = {
      {"typed at the end", u"12", u"123", {2, 0, 0}, 3, Kind::Insert, 2, u"", u"3"},
      {"typed into a run", u"111", u"1111", {1, 0, 0}, 2, Kind::Insert, 1, u"", u"1"},
      {"backspace in a run", u"1111", u"111", {3, 0, 0}, 2, Kind::Backspace, 2, u"1", u""},
      {"delete in a run", u"1111", u"111", {1, 0, 0}, 1, Kind::Delete, 1, u"1", u""},
      {"a selection typed over", u"12345", u"1295", {2, 2, 4}, 3, Kind::Selection, 2, u"34", u"9"},
      {"a selection typed over by its own first unit",
       u"1233",
       u"123",
       {2, 2, 4},
       3,
       Kind::Selection,
       2,
       u"33",
       u"3"},
      {"a removal away from the caret",
       u"12345",
       u"125",
       {0, 0, 0},
       0,
       Kind::Selection,
       2,
       u"34",
       u""},
      {"a replacement", u"12345", u"1xy45", {0, 0, 0}, 3, Kind::Selection, 1, u"23", u"xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextEdit edit = FindEdit(c.before, c.after, c.selection, c.cursorAfter);
    EXPECT_EQ(edit.kind, c.kind);
    EXPECT_EQ(edit.position, c.position);
    EXPECT_EQ(edit.removed, c.removed);
    EXPECT_EQ(edit.inserted, c.inserted);
    EXPECT_EQ(edit.before, c.selection);
  }
}

TEST(FindEditTest, ALongTextIsComparedWhole) {
  std::u16string before(100'000, u'7');
  std::u16string after = before;
  after[50'001] = u'8';  // past every block boundary the comparison takes
  const TextEdit edit = FindEdit(before, after, {50'001, 0, 0}, 50'002);
  EXPECT_EQ(edit.position, 50'001U);
  EXPECT_EQ(edit.removed, u"7");
  EXPECT_EQ(edit.inserted, u"8");
}

// Applies a history's change to a text, as a field would.
std::u16string Applied(std::u16string text, const EditHistory::Change& change) {
  for (const EditHistory::Replacement& r : change.replacements) {
    text.replace(r.position, r.length, r.text);
  }
  return text;
}

TEST(EditHistoryTest, StepsUndoAndRedoInOrder) {
  EditHistory history;
  std::u16string text = u"1";
  EditSelection state{1, 0, 0};
  const auto change = [&](std::u16string after, std::size_t cursor) {
    history.Record(FindEdit(text, after, state, cursor));
    text = std::move(after);
    state = {cursor, 0, 0};
  };
  change(u"12", 2);
  change(u"123", 3);  // the same run of typing
  history.Separate();
  state = {1, 0, 0};
  change(u"1923", 2);  // after a move: a step of its own
  change(u"193", 2);   // Delete: another kind, another step
  ASSERT_TRUE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());

  std::vector<std::u16string> seen;
  while (const auto undone = history.Undo()) {
    text = Applied(text, *undone);
    seen.push_back(text);
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"1923", u"123", u"1"}));
  EXPECT_FALSE(history.CanUndo());
  seen.clear();
  while (const auto redone = history.Redo()) {
    text = Applied(text, *redone);
    seen.push_back(text);
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"123", u"1923", u"193"}));

  // A new change drops what could be redone; Clear forgets everything.
  text = Applied(text, *history.Undo());
  state = {2, 0, 0};
  change(u"19523", 3);
  EXPECT_FALSE(history.CanRedo());
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo().has_value());
}

TEST(EditHistoryTest, UndoRestoresTheSelectionTypedOver) {
  EditHistory history;
  const EditSelection selected{4, 1, 4};
  history.Record(FindEdit(u"12345", u"1x5", selected, 2));
  history.Record(FindEdit(u"1x5", u"1xy5", {2, 0, 0}, 3));  // joins the step
  const auto undone = history.Undo();
  ASSERT_TRUE(undone.has_value());
  EXPECT_EQ(Applied(u"1xy5", *undone), u"12345");
  EXPECT_EQ(undone->selection, selected);
  EXPECT_FALSE(history.CanUndo());
  const auto redone = history.Redo();
  ASSERT_TRUE(redone.has_value());
  EXPECT_EQ(Applied(u"12345", *redone), u"1xy5");
  EXPECT_EQ(redone->selection, (EditSelection{3, 0, 0}));
}

TEST(EditHistoryTest, ToggleUndoesAndRedoesTheLastStepAndSelectsWhatItPutBack) {
  EditHistory history;
  EXPECT_FALSE(history.CanToggle());
  EXPECT_FALSE(history.Toggle().has_value());
  history.Record(FindEdit(u"1", u"12", {1, 0, 0}, 2));
  history.Separate();
  const EditSelection selected{2, 0, 2};
  history.Record(FindEdit(u"12", u"x", selected, 1));  // typed over "12"
  history.Record(FindEdit(u"x", u"xyz", {1, 0, 0}, 3));

  std::u16string text = u"xyz";
  struct Expected {
    std::u16string text;
    EditSelection selection;
  };
  // One level only: the toggle never reaches the first step.
  const Expected toggles[] = {
      {u"12", {2, 0, 2}}, {u"xyz", {3, 0, 3}}, {u"12", {2, 0, 2}}, {u"xyz", {3, 0, 3}}};
  for (const Expected& expected : toggles) {
    ASSERT_TRUE(history.CanToggle());
    const auto change = history.Toggle();
    ASSERT_TRUE(change.has_value());
    text = Applied(text, *change);
    EXPECT_EQ(text, expected.text);
    EXPECT_EQ(change->selection, expected.selection);
  }

  // A Backspace run put back is selected; a new change after an undo drops its redo.
  history.Record(FindEdit(u"xyz", u"xy", {3, 0, 0}, 2));
  history.Record(FindEdit(u"xy", u"x", {2, 0, 0}, 1));
  auto change = history.Toggle();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(Applied(u"x", *change), u"xyz");
  EXPECT_EQ(change->selection, (EditSelection{3, 1, 3}));
  history.Record(FindEdit(u"xyz", u"xyz5", {3, 0, 0}, 4));
  change = history.Toggle();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(Applied(u"xyz5", *change), u"xyz");
  change = history.Toggle();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(Applied(u"xyz", *change), u"xyz5");

  // Undo and Redo keep their order: a Toggle after an Undo undoes again.
  EXPECT_TRUE(history.Undo().has_value());
  change = history.Toggle();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(Applied(u"xyz", *change), u"12");
  history.Clear();
  EXPECT_FALSE(history.CanToggle());
}

}  // namespace
