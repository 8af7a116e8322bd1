/*
 * Checks that a backend's edits, buttons, focus and string grid behave as the form's logic
 * expects, running the same tests for each backend given as the parameter. SetUp creates a new
 * driver for each test; the tests then act as the program through Form() and as the user through
 * Driver(). RecordChanges hooks an edit's change event, counting in changes_ and storing the text
 * seen at that moment in seen_. Tests that run a table of cases on one field detach the handler,
 * set the start text and reset the count before they hook it again.
 */
#include "conformance/ControlsConformance.h"

#include <array>

#include "core/Exceptions.h"

namespace conformance {
namespace {

constexpr char16_t kBackspace = 0x0008;

std::array<controls::Edit*, 4> Edits(controls::FormControls& form) {
  return {&form.VoltEdt(), &form.WattEdt(), &form.OhmEdt(), &form.AmpereEdt()};
}

// The controls that can hold the focus, fields and buttons but not the grid. Both buttons start
// disabled, so a test must enable them before it gives them the focus.
std::array<controls::Control*, 6> Focusable(controls::FormControls& form) {
  return {&form.VoltEdt(),   &form.WattEdt(),      &form.OhmEdt(),
          &form.AmpereEdt(), &form.CalculateBtn(), &form.CopyBtn()};
}

}  // namespace

// GoogleTest puts this into the test's name, so backend names must be unique and made of letters,
// digits and underscores only.
std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param.name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backend.
void PrintTo(const Backend& backend, std::ostream* os) {
  *os << backend.name;
}

void ControlsConformance::SetUp() {
  driver_ = GetParam().create();
}

// Replaces the handler the edit had. The new one refers to this fixture and to the edit, and reads
// the text during the event, so seen_ shows whether the change was already in place.
void ControlsConformance::RecordChanges(controls::Edit& edit) {
  edit.OnChange = [this, &edit] {
    ++changes_;
    seen_.push_back(edit.Text());
  };
}

// --- As created ---

TEST_P(ControlsConformance, StartsAsTheFormDefinitionCreatesIt) {
  for (controls::Edit* edit : Edits(Form())) {
    EXPECT_EQ(edit->Text(), u"");
    EXPECT_TRUE(edit->Enabled());
  }
  // Only the buttons start disabled; nothing has been entered that could be calculated or copied.
  EXPECT_FALSE(Form().CalculateBtn().Enabled());
  EXPECT_FALSE(Form().CopyBtn().Enabled());
  const controls::StringGrid& grid = Form().ResultGrid();
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.RowCount(), 100);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(grid.ColWidth(col), grid.DefaultColWidth());
  }
  EXPECT_EQ(grid.Cell(0, 0), u"");
}

// --- Program writes ---

struct WriteCase {
  const char* name;
  std::u16string before;
  std::u16string written;
  // Expected number of change events, 0 or 1; the text seen is checked only for 1.
  int changes;
};

TEST_P(ControlsConformance, ProgramWriteRaisesChangeOnlyWhenTheTextDiffers) {
  // The comparison is exact: a to A counts as a change, while writing the same blank again does
  // not.
  const WriteCase cases[] = {
      {"fills an empty field", u"", u"12", 1},       {"empties a filled field", u"12", u"", 1},
      {"replaces by another text", u"12", u"13", 1}, {"differs only in case", u"a", u"A", 1},
      {"rewrites the same text", u"12", u"12", 0},   {"empties an empty field", u"", u"", 0},
      {"rewrites a blank", u" ", u" ", 0},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    controls::Edit& edit = Form().OhmEdt();
    // Setting the start text may itself be a change, as from the empty text the second case leaves
    // to the 12 of the third. It must not count, so it happens without a handler and before the
    // reset.
    edit.OnChange = nullptr;
    edit.SetText(c.before);
    changes_ = 0;
    seen_.clear();
    RecordChanges(edit);
    edit.SetText(c.written);
    // Synchronous: the handler has run, and seen the new text, before the write returned.
    EXPECT_EQ(changes_, c.changes);
    if (c.changes == 1) {
      // Stops the test before seen_[0] is read from an empty vector.
      ASSERT_EQ(seen_.size(), 1u);
      EXPECT_EQ(seen_[0], c.written);
    }
    EXPECT_EQ(edit.Text(), c.written);
  }
}

TEST_P(ControlsConformance, ProgramWriteIntoADisabledFieldStillRaisesChange) {
  controls::Edit& edit = Form().WattEdt();
  edit.SetEnabled(false);
  RecordChanges(edit);
  edit.SetText(u"36");
  edit.SetText(u"");
  // Both writes differ from the text before them, empty to 36 and back to empty, so each raises
  // one event although the user could not type here.
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(seen_, (std::vector<std::u16string>{u"36", u""}));
  EXPECT_FALSE(edit.Enabled());
}

TEST_P(ControlsConformance, ChangeHandlerMayWriteOtherControlsInsideTheWrite) {
  controls::Edit& volt = Form().VoltEdt();
  controls::Edit& watt = Form().WattEdt();
  volt.OnChange = [&] {
    watt.SetEnabled(false);
    Form().CalculateBtn().SetEnabled(true);
  };
  volt.SetText(u"1");
  // Checked straight after the write: the handler runs inside SetText, so its effects on the other
  // controls are already there.
  EXPECT_FALSE(watt.Enabled());
  EXPECT_TRUE(Form().CalculateBtn().Enabled());
}

// --- The user's edits ---

TEST_P(ControlsConformance, EachTypedCharacterRaisesChangeOnceAfterItIsInPlace) {
  controls::Edit& edit = Form().VoltEdt();
  RecordChanges(edit);
  Driver().TypeChar(edit, u'1');
  Driver().TypeChar(edit, u'2');
  EXPECT_EQ(edit.Text(), u"12");
  // The first event sees 1 and the second 12, so a character is in the text before its event is
  // raised.
  EXPECT_EQ(seen_, (std::vector<std::u16string>{u"1", u"12"}));
}

TEST_P(ControlsConformance, KeyPressSeesTheTextBeforeTheCharacterAndCanDropIt) {
  controls::Edit& edit = Form().VoltEdt();
  edit.SetText(u"4");
  std::vector<std::u16string> atKeyPress;
  edit.OnKeyPress = [&](char16_t& key) {
    atKeyPress.push_back(edit.Text());
    if (key == u'x') {
      // The key is passed by reference, and setting it to the null character tells the field to
      // drop it.
      key = u'\0';
    }
  };
  RecordChanges(edit);
  // Behind the 4. The x is dropped, so the handler sees 4 for both keys, and the 5 then lands
  // behind it to give 45.
  Driver().SetCaret(edit, 1);
  Driver().TypeChar(edit, u'x');
  Driver().TypeChar(edit, u'5');
  EXPECT_EQ(atKeyPress, (std::vector<std::u16string>{u"4", u"4"}));
  EXPECT_EQ(edit.Text(), u"45");
  EXPECT_EQ(changes_, 1);  // the dropped character changed nothing
}

// Backspace is a typed character: the handler sees it before the field deletes, and may drop it.
TEST_P(ControlsConformance, KeyPressSeesBackspaceAndCanDropIt) {
  controls::Edit& edit = Form().VoltEdt();
  edit.SetText(u"45");
  std::vector<char16_t> keys;
  // The handler refers to this flag, so changing it later switches the same handler from dropping
  // to letting through.
  bool drop = true;
  edit.OnKeyPress = [&](char16_t& key) {
    keys.push_back(key);
    if (drop) {
      key = u'\0';
    }
  };
  RecordChanges(edit);
  Driver().SetCaret(edit, 2);
  Driver().TypeChar(edit, kBackspace);
  EXPECT_EQ(edit.Text(), u"45");
  EXPECT_EQ(changes_, 0);
  drop = false;
  Driver().TypeChar(edit, kBackspace);
  EXPECT_EQ(edit.Text(), u"4");
  EXPECT_EQ(changes_, 1);
  // The handler is called for the dropped backspace as well as for the one that deletes.
  EXPECT_EQ(keys, (std::vector<char16_t>{kBackspace, kBackspace}));
}

struct EditCase {
  const char* name;
  std::u16string before;
  int caret;  // -1: the whole text selected
  char16_t key;
  std::u16string after;
};

TEST_P(ControlsConformance, TypedCharactersApplyAtTheCaretOrOverTheSelection) {
  // The caret counts the characters before it: a 9 typed at 1 in 125 gives 1925, and a backspace
  // at 2 takes away the 2 and gives 15.
  const EditCase cases[] = {
      {"digit at the end", u"12", 2, u'5', u"125"},
      {"digit in the middle", u"125", 1, u'9', u"1925"},
      {"digit at the start", u"12", 0, u'7', u"712"},
      {"digit over the selection", u"12.5", -1, u'7', u"7"},
      {"backspace at the end", u"125", 3, kBackspace, u"12"},
      {"backspace in the middle", u"125", 2, kBackspace, u"15"},
      {"backspace over the selection", u"12.5", -1, kBackspace, u""},
      {"backspace at the start", u"125", 0, kBackspace, u"125"},
      {"backspace in an empty field", u"", 0, kBackspace, u""},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    controls::Edit& edit = Form().AmpereEdt();
    edit.OnChange = nullptr;
    edit.SetText(c.before);
    if (c.caret < 0) {
      Driver().SelectAll(edit);
    } else {
      Driver().SetCaret(edit, c.caret);
    }
    changes_ = 0;
    seen_.clear();
    RecordChanges(edit);
    Driver().TypeChar(edit, c.key);
    EXPECT_EQ(edit.Text(), c.after);
    // A key that leaves the text as it was, such as a backspace at the start, raises nothing.
    // Typing over a selection is one change, not one for the removal and another for the new
    // character.
    EXPECT_EQ(changes_, c.after == c.before ? 0 : 1);
  }
}

TEST_P(ControlsConformance, PasteReplacesTheSelectionUnfilteredWithOneChange) {
  controls::Edit& edit = Form().OhmEdt();
  edit.SetText(u"12");
  int keyPresses = 0;
  // This handler would drop each key, so a paste that went through it would lose its text as well
  // as raise the count.
  edit.OnKeyPress = [&](char16_t& key) {
    ++keyPresses;
    key = u'\0';
  };
  RecordChanges(edit);
  Driver().SelectAll(edit);
  Driver().Paste(edit, u"-4 e\u00e9");
  EXPECT_EQ(edit.Text(), u"-4 e\u00e9");
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(keyPresses, 0);
}

struct PasteCase {
  const char* name;
  std::u16string pasted;
  std::u16string kept;
};

TEST_P(ControlsConformance, PasteKeepsWhatStandsBeforeTheFirstLineBreak) {
  // The cut is at the first CR or LF, whichever comes first. A tab, a blank or U+2028 is ordinary
  // text here and stays.
  const PasteCase cases[] = {
      {"one line", u"12.5", u"12.5"},
      {"a value copied from a spreadsheet cell", u"12\n", u"12"},
      {"CR LF", u"12\r\n", u"12"},
      {"a CR alone", u"12\r34", u"12"},
      {"several lines", u"1\n2\n3", u"1"},
      {"the rest of the line stays unfiltered", u"-1.5e3 x\t9\r\n7", u"-1.5e3 x\t9"},
      {"a Unicode line separator is no CR or LF", u"1\u20282", u"1\u20282"},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    controls::Edit& edit = Form().VoltEdt();
    edit.OnChange = nullptr;
    // The 5 before the caret shows that the paste is inserted and does not replace the whole text:
    // pasting 12 and a line break gives 512.
    edit.SetText(u"5");
    Driver().SetCaret(edit, 1);
    changes_ = 0;
    RecordChanges(edit);
    Driver().Paste(edit, c.pasted);
    EXPECT_EQ(edit.Text(), u"5" + c.kept);
    EXPECT_EQ(changes_, 1);
  }
}

// The part before the line break is empty, so the paste amounts to deleting the selection: 12
// becomes empty, with one change.
TEST_P(ControlsConformance, APasteWhoseFirstLineIsEmptyStillReplacesTheSelection) {
  controls::Edit& edit = Form().VoltEdt();
  edit.SetText(u"12");
  RecordChanges(edit);
  Driver().SelectAll(edit);
  Driver().Paste(edit, u"\n34");
  EXPECT_EQ(edit.Text(), u"");
  EXPECT_EQ(changes_, 1);

  // With nothing selected there is nothing to replace.
  edit.SetText(u"12");
  Driver().SetCaret(edit, 1);
  // Writing 12 into the emptied field raised a change of its own, which must not count for the
  // paste.
  changes_ = 0;
  Driver().Paste(edit, u"\r\n34");
  EXPECT_EQ(edit.Text(), u"12");
  EXPECT_EQ(changes_, 0);
}

TEST_P(ControlsConformance, ADisabledFieldTakesNoTyping) {
  controls::Edit& edit = Form().OhmEdt();
  // Another field gets the focus first, so the last check can show that typing and pasting into
  // the disabled field did not move it.
  Form().WattEdt().SetFocus();
  edit.SetEnabled(false);
  RecordChanges(edit);
  Driver().TypeChar(edit, u'1');
  Driver().Paste(edit, u"2");
  EXPECT_EQ(edit.Text(), u"");
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(Form().ActiveControl(), &Form().WattEdt());
}

// --- Enabled flags and focus ---

TEST_P(ControlsConformance, SetFocusMakesTheControlTheOnlyActiveOne) {
  // A disabled control refuses the focus with an exception, and both buttons start disabled.
  Form().CalculateBtn().SetEnabled(true);
  Form().CopyBtn().SetEnabled(true);
  for (controls::Control* control : Focusable(Form())) {
    control->SetFocus();
    EXPECT_EQ(Form().ActiveControl(), control);
    for (controls::Control* other : Focusable(Form())) {
      // True for exactly one control, so the one that had the focus before must have given it up.
      EXPECT_EQ(other->Focused(), other == control);
    }
  }
}

TEST_P(ControlsConformance, DisablingTheFocusedControlLeavesTheFocusOnTheWindow) {
  Form().CalculateBtn().SetEnabled(true);
  Form().CopyBtn().SetEnabled(true);
  for (controls::Control* control : Focusable(Form())) {
    control->SetEnabled(true);
    control->SetFocus();
    control->SetEnabled(false);
    // Null means that no control has the focus; it does not pass on to the next enabled one.
    EXPECT_EQ(Form().ActiveControl(), nullptr);
    EXPECT_FALSE(control->Focused());
    // Enabling it again brings no focus back.
    control->SetEnabled(true);
    EXPECT_EQ(Form().ActiveControl(), nullptr);
  }
}

TEST_P(ControlsConformance, DisablingOrEnablingAnotherControlMovesNoFocus) {
  Form().OhmEdt().SetFocus();
  Form().VoltEdt().SetEnabled(false);
  Form().CalculateBtn().SetEnabled(true);
  Form().VoltEdt().SetEnabled(true);
  Form().OhmEdt().SetEnabled(true);  // already enabled: nothing happens
  // Neither disabling and enabling a field without the focus nor enabling a button may take the
  // focus from where it is.
  EXPECT_EQ(Form().ActiveControl(), &Form().OhmEdt());
}

TEST_P(ControlsConformance, FocusingADisabledControlRaisesAndKeepsTheFocus) {
  Form().WattEdt().SetFocus();
  for (controls::Control* control : Focusable(Form())) {
    // Disabling the field that holds the focus would clear it, and the check at the end of the
    // loop would fail for that reason.
    if (control == &Form().WattEdt()) {
      continue;
    }
    control->SetEnabled(false);
    try {
      control->SetFocus();
      // Reached only if SetFocus did not throw. It records a failure without ending the test, so
      // the remaining controls are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), u"Cannot focus a disabled or invisible window");
    }
    EXPECT_EQ(Form().ActiveControl(), &Form().WattEdt());
  }
}

TEST_P(ControlsConformance, OnlyAnEnabledButtonTakesAClickAndWithItTheFocus) {
  controls::Button& button = Form().CalculateBtn();
  int clicks = 0;
  controls::Control* focusDuringClick = nullptr;
  button.OnClick = [&] {
    ++clicks;
    // Noted inside the handler, because the focus must have moved to the button before OnClick
    // runs and not just by the time Click returns.
    focusDuringClick = Form().ActiveControl();
  };
  Form().VoltEdt().SetFocus();

  // A click on a disabled button neither calls the handler nor takes the focus from the volt
  // field.
  Driver().Click(button);  // disabled
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Form().ActiveControl(), &Form().VoltEdt());

  button.SetEnabled(true);
  Driver().Click(button);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(focusDuringClick, &button);
  EXPECT_EQ(Form().ActiveControl(), &button);
}

// --- The string grid ---

TEST_P(GridConformance, CellsAreKeptWhateverTheCounts) {
  controls::StringGrid& grid = Form().ResultGrid();
  grid.SetCell(0, 0, u"Volts");
  grid.SetCell(6, 150, u"far");  // beyond both counts
  EXPECT_EQ(grid.Cell(6, 150), u"far");
  // Shrinking to one row and one column only changes the counts; the text at column 6, row 150
  // must still be readable while it lies outside them.
  grid.SetRowCount(1);
  grid.SetColCount(1);
  EXPECT_EQ(grid.Cell(6, 150), u"far");
  grid.SetRowCount(200);
  grid.SetColCount(8);
  EXPECT_EQ(grid.Cell(0, 0), u"Volts");
  EXPECT_EQ(grid.Cell(6, 150), u"far");
  EXPECT_EQ(grid.Cell(5, 150), u"");  // never written
  EXPECT_EQ(grid.Cell(6, 149), u"");
}

TEST_P(GridConformance, CellTextsAreKeptExactly) {
  controls::StringGrid& grid = Form().ResultGrid();
  // Empty text, outer blanks, tabs and line breaks, non-ASCII characters, a surrogate pair and a
  // long text: none may be trimmed, split or cut.
  const std::u16string texts[] = {
      u"", u" 12 ", u"a\tb\r\nc", u"\u20ac\u00e9", u"\U0001F600", std::u16string(300, u'9')};
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
    grid.SetCell(i, 1, texts[i]);
  }
  // Read back only after all are written, so a write that spoils an earlier cell shows up. Columns
  // 4 and 5 lie beyond the grid's four columns.
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
    EXPECT_EQ(grid.Cell(i, 1), texts[i]);
  }
  grid.SetCell(2, 1, u"x");  // overwriting one cell leaves its neighbours
  EXPECT_EQ(grid.Cell(1, 1), u" 12 ");
  EXPECT_EQ(grid.Cell(2, 1), u"x");
  EXPECT_EQ(grid.Cell(3, 1), u"\u20ac\u00e9");
}

TEST_P(GridConformance, CountsBelowOneAreTakenAsOne) {
  controls::StringGrid& grid = Form().ResultGrid();
  for (const int value : {0, -1, -100}) {
    grid.SetRowCount(value);
    grid.SetColCount(value);
    EXPECT_EQ(grid.RowCount(), 1) << value;
    EXPECT_EQ(grid.ColCount(), 1) << value;
  }
  // Having been held at 1, both counts must still accept larger values.
  grid.SetRowCount(10);
  grid.SetColCount(5);
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(grid.ColCount(), 5);
}

TEST_P(GridConformance, ColumnWidthsExistOnlyBelowColCount) {
  controls::StringGrid& grid = Form().ResultGrid();
  const int defaultWidth = grid.DefaultColWidth();
  for (int col = 0; col < 4; ++col) {
    grid.SetColWidth(col, 100);
  }
  // With four columns the valid indexes are 0 to 3, so 4 is the first one refused. Unlike cell
  // texts, widths outside the count raise an exception on writing and on reading.
  for (const int col : {4, 5, -1}) {
    SCOPED_TRACE(col);
    try {
      grid.SetColWidth(col, 100);
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EInvalidGridOperation& e) {
      EXPECT_EQ(e.Message(), u"Grid index out of range");
    }
    EXPECT_THROW(static_cast<void>(grid.ColWidth(col)), rtl::EInvalidGridOperation);
  }
  grid.SetColCount(5);  // the added column takes the default width, the others keep theirs
  EXPECT_EQ(grid.ColWidth(4), defaultWidth);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(grid.ColWidth(col), 100);
  }
}

}  // namespace conformance
