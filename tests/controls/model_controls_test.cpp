// What the model adds beyond the shared control rules: the event boundary, activation, caret
// details and the grid's injected storage.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "controls/ModelFormControls.h"
#include "core/Exceptions.h"

namespace {

using controls::ModelFormControls;

// Stands in for the program's outer handler: it counts the actions passed to it and keeps the
// messages of their exceptions instead of letting them out.
class CatchingBoundary final : public controls::EventBoundary {
 public:
  void Dispatch(const std::function<void()>& action) override {
    // Counted before the action runs, so an action that throws is counted too.
    ++dispatched;
    try {
      action();
    } catch (const std::exception& e) {
      caught.push_back(e.what());
    }
  }
  int dispatched = 0;
  std::vector<std::string> caught;
};

// A keystroke, a paste and a click each make one dispatch. They still return true when the handler
// throws, because the boundary catches the exception before it gets back to the control.
TEST(ModelEventBoundary, UserActionsRunTheirHandlersThroughTheBoundary) {
  ModelFormControls form;
  CatchingBoundary boundary;
  form.SetEventBoundary(&boundary);
  form.VoltEdt().OnChange = [] { throw std::runtime_error("from change"); };
  form.CalculateBtn().OnClick = [] { throw std::runtime_error("from click"); };
  form.CalculateBtn().SetEnabled(true);

  EXPECT_TRUE(form.VoltEdt().TypeChar(u'1'));
  EXPECT_TRUE(form.VoltEdt().Paste(u"2"));
  EXPECT_TRUE(form.CalculateBtn().Click());
  EXPECT_EQ(boundary.dispatched, 3);
  EXPECT_EQ(boundary.caught,
            (std::vector<std::string>{"from change", "from change", "from click"}));
  // The edit that ran the failing handler stands.
  EXPECT_EQ(form.VoltEdt().Text(), u"12");
}

// SetText runs OnChange directly, so its exception reaches the caller and the boundary counts
// nothing.
TEST(ModelEventBoundary, ProgramWritesAndUnboundActionsPassExceptionsToTheCaller) {
  ModelFormControls form;
  CatchingBoundary boundary;
  form.SetEventBoundary(&boundary);
  form.OhmEdt().OnChange = [] { throw std::runtime_error("from change"); };
  EXPECT_THROW(form.OhmEdt().SetText(u"4"), std::runtime_error);
  EXPECT_EQ(boundary.dispatched, 0);

  // With no boundary set, a user action calls its handler directly as well.
  form.SetEventBoundary(nullptr);
  EXPECT_THROW(form.OhmEdt().TypeChar(u'1'), std::runtime_error);
}

// A refused action returns false before it reaches the boundary. CopyBtn is not disabled here, so
// the test relies on it starting that way.
TEST(ModelEventBoundary, RefusedUserActionsDispatchNothing) {
  ModelFormControls form;
  CatchingBoundary boundary;
  form.SetEventBoundary(&boundary);
  form.WattEdt().SetEnabled(false);
  EXPECT_FALSE(form.WattEdt().TypeChar(u'1'));
  EXPECT_FALSE(form.WattEdt().Paste(u"1"));
  EXPECT_FALSE(form.CopyBtn().Click());
  EXPECT_EQ(boundary.dispatched, 0);
}

TEST(ModelActivation, FocusGoesToTheFirstEnabledControlInTabOrder) {
  ModelFormControls form;
  EXPECT_EQ(form.ActiveControl(), nullptr);
  form.Activate();
  EXPECT_EQ(form.ActiveControl(), &form.VoltEdt());

  // A second form, so that the fields are disabled before its first activation.
  ModelFormControls partly;
  partly.VoltEdt().SetEnabled(false);
  partly.WattEdt().SetEnabled(false);
  partly.Activate();
  EXPECT_EQ(partly.ActiveControl(), &partly.OhmEdt());
}

// Typing goes in at the caret, so a caret left at the start would give "312".
TEST(ModelEdit, ProgramWriteLeavesTheCaretAtTheEndSoTypingAppends) {
  ModelFormControls form;
  form.VoltEdt().SetText(u"12");
  EXPECT_EQ(form.VoltEdt().SelStart(), 2);
  EXPECT_EQ(form.VoltEdt().SelLength(), 0);
  form.VoltEdt().TypeChar(u'3');
  EXPECT_EQ(form.VoltEdt().Text(), u"123");
}

TEST(ModelEdit, ControlCharactersInsertNothingAndBackspaceTakesASurrogatePairWhole) {
  ModelFormControls form;
  controls::ModelEdit& edit = form.AmpereEdt();
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  // These keys arrive as characters but must neither change the text nor run OnChange.
  for (const char16_t key : {u'\r', u'\x1b', u'\x01', u'\t', u'\x7f'}) {
    edit.TypeChar(key);
  }
  EXPECT_EQ(edit.Text(), u"");
  EXPECT_EQ(changes, 0);

  edit.SetText(u"1\U0001F600");
  // SetText runs OnChange too, so the count starts again to see the Backspace alone.
  changes = 0;
  // The pair is two units, yet one Backspace removes both and reports a single change; removing
  // one unit would leave half a character behind.
  edit.TypeChar(u'\b');
  EXPECT_EQ(edit.Text(), u"1");
  EXPECT_EQ(changes, 1);
}

// A length past the end is cut to what remains: from 2 in "123" that is 1. A negative start
// becomes 0 while the length of 1 stays, so the typed 9 replaces the 1 and gives "923".
TEST(ModelEdit, SelectionIsClampedToTheText) {
  ModelFormControls form;
  controls::ModelEdit& edit = form.OhmEdt();
  edit.SetText(u"123");
  edit.SetSelection(2, 50);
  EXPECT_EQ(edit.SelStart(), 2);
  EXPECT_EQ(edit.SelLength(), 1);
  edit.SetSelection(-4, 1);
  EXPECT_EQ(edit.SelStart(), 0);
  edit.TypeChar(u'9');
  EXPECT_EQ(edit.Text(), u"923");
}

// A storage that remembers what reached it, to show the grid delegates and validates.
class MapStorage final : public controls::CellStorage {
 public:
  std::u16string Cell(int col, int row) const override {
    // Looks the cell up without adding it, so reading a cell that was never written gives an empty
    // text and leaves the map as it was.
    const auto it = cells.find({col, row});
    return it == cells.end() ? std::u16string() : it->second;
  }
  void SetCell(int col, int row, std::u16string_view text) override {
    cells[{col, row}] = std::u16string(text);
  }
  std::map<std::pair<int, int>, std::u16string> cells;
};

TEST(ModelStringGrid, KeepsItsCellsInTheInjectedStorage) {
  auto storage = std::make_unique<MapStorage>();
  // The form takes over the storage, so the plain pointer has to be fetched before the move; it
  // can be used as long as the form keeps the storage.
  MapStorage* raw = storage.get();
  ModelFormControls form(std::move(storage));
  form.ResultGrid().SetCell(3, 7, u"3");
  EXPECT_EQ(raw->cells.at({3, 7}), u"3");
  // Written behind the grid's back: the grid can only return this text if it reads the storage
  // each time and keeps no copy of its own.
  raw->cells[{0, 2}] = u"from the storage";
  EXPECT_EQ(form.ResultGrid().Cell(0, 2), u"from the storage");
  EXPECT_EQ(&form.ResultGrid().Storage(), raw);
}

// Reading outside the grid is harmless and gives an empty text, but a write there would be lost,
// so it throws.
TEST(ModelStringGrid, NegativeIndicesReadEmptyAndCannotBeWritten) {
  ModelFormControls form;
  controls::ModelStringGrid& grid = form.ResultGrid();
  EXPECT_EQ(grid.Cell(-1, 0), u"");
  EXPECT_EQ(grid.Cell(0, -1), u"");
  EXPECT_THROW(grid.SetCell(-1, 0, u"x"), rtl::EInvalidGridOperation);
  EXPECT_THROW(grid.SetCell(0, -1, u"x"), rtl::EInvalidGridOperation);
}

// Dropping to two columns must forget the width of 100 set for column 3. When four columns are
// back it has the default of 75 again, not the old width.
TEST(ModelStringGrid, ColumnsDroppedAndAddedAgainStartAtTheDefaultWidth) {
  ModelFormControls form;
  controls::ModelStringGrid& grid = form.ResultGrid();
  EXPECT_EQ(grid.DefaultColWidth(), 75);
  grid.SetColWidth(3, 100);
  grid.SetColCount(2);
  grid.SetColCount(4);
  EXPECT_EQ(grid.ColWidth(3), 75);
}

}  // namespace
