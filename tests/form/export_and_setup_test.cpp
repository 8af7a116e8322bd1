// The result list's set-up and its export to the clipboard.

#include "form/ExportText.h"
#include "form/FormFixture.h"

namespace form_test {
namespace {

// Built without the fixture, so that the grid can be looked at before the form exists. Creating
// the form is enough to run the set-up; no further call is needed.
TEST(ResultGridSetUp, FormCreateTurnsTheLayoutGridIntoTheResultList) {
  controls::ModelFormControls controls;
  controls::ModelStringGrid& grid = controls.ResultGrid();
  // As the form definition leaves it.
  ASSERT_EQ(grid.ColCount(), 4);
  ASSERT_EQ(grid.RowCount(), 100);
  FakeClipboard clipboard;
  RecordingDialogs dialogs;
  // The form works on controls, clipboard and dialogs that it is handed by the caller, so they are
  // declared first and outlive it.
  form::TForm1 form(controls, clipboard, dialogs);

  EXPECT_EQ(grid.ColCount(), 5);
  // Nine empty rows below the headings; the first recorded line brings the count down to 2.
  EXPECT_EQ(grid.RowCount(), 10);
  const struct {
    int col;
    const char16_t* title;
    int width;
  } columns[] = {
      {0, u"Volts", 100},
      {1, u"Watts", 100},
      {2, u"Ohms", 100},
      {3, u"Amperes", 100},
      {4, u"", controls::kForm1.window.grid.defaultColWidth},
  };
  // The fifth column has no title and keeps the default width. It is still part of the list, which
  // is why exported lines end in a tab.
  for (const auto& c : columns) {
    SCOPED_TRACE(c.col);
    EXPECT_EQ(grid.Cell(c.col, 0), c.title);
    EXPECT_EQ(grid.ColWidth(c.col), c.width);
  }
  EXPECT_EQ(grid.Cell(0, 1), u"");
  EXPECT_EQ(form.LinesRecorded(), 0);
  EXPECT_EQ(grid.BrushColor(), form::clSkyBlue);
  // Red is in the lowest byte, then green, then blue: 166, 202, 240. The shifts bind tighter than
  // the bitwise or, so no parentheses are needed.
  EXPECT_EQ(form::clSkyBlue, 166u | 202u << 8 | 240u << 16);
  // The set-up raises no change handling and touches no other control.
  EXPECT_FALSE(controls.CalculateBtn().Enabled());
  EXPECT_FALSE(controls.CopyBtn().Enabled());
}

// The controls live on after the form, so a handler left bound would call into a destroyed object.
TEST(ResultGridSetUp, ClosingTheFormUnbindsItsHandlersFromTheControls) {
  controls::ModelFormControls controls;
  FakeClipboard clipboard;
  RecordingDialogs dialogs;
  { form::TForm1 form(controls, clipboard, dialogs); }
  // An empty std::function converts to false.
  EXPECT_FALSE(controls.VoltEdt().OnChange);
  EXPECT_FALSE(controls.AmpereEdt().OnKeyPress);
  EXPECT_FALSE(controls.CalculateBtn().OnClick);
  EXPECT_FALSE(controls.CopyBtn().OnClick);
  // With the key filter still bound, the x would be dropped and the text would be "1".
  controls.VoltEdt().TypeText(u"x1");  // reaches no handler of the closed form
  EXPECT_EQ(controls.VoltEdt().Text(), u"x1");
}

// Separators stand between cells and between lines, so three empty cells in one row give two tabs
// and a single empty cell gives an empty text.
TEST(ExportText, JoinsCellsWithTabsAndLinesWithCrLfAndNothingAfterTheLast) {
  controls::ModelFormControls controls;
  controls::ModelStringGrid& grid = controls.ResultGrid();
  grid.SetColCount(3);
  grid.SetRowCount(1);
  EXPECT_EQ(form::BuildExportText(grid), u"\t\t");
  grid.SetColCount(1);
  EXPECT_EQ(form::BuildExportText(grid), u"");
  // Row 0 is still empty, so the export starts directly with a line break.
  grid.SetRowCount(3);
  grid.SetCell(0, 1, u"a b");
  // Quotes are copied as they are, neither doubled nor wrapped in others.
  grid.SetCell(0, 2, u"\"q\"");
  grid.SetCell(1, 2, u"hidden");  // beyond ColCount: not exported
  EXPECT_EQ(form::BuildExportText(grid), u"\r\na b\r\n\"q\"");
  std::u16string line = u">";
  // Adds to the text it is given and puts no line break of its own, so joining the lines is left
  // to the caller.
  form::AppendExportLine(line, grid, 2);
  EXPECT_EQ(line, u">\"q\"");
}

TEST_F(FormTest, CopyPutsTheOverviewExampleOnTheClipboardByteForByte) {
  TypeAndCalculate({u"12", u"", u"4", u""});
  ASSERT_TRUE(CopyBtn().Click());

  const std::u16string expected = u"Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t";
  // Checks the literal itself: 25 characters of headings with four tabs, 2 for the line break and
  // 10 for the result line.
  ASSERT_EQ(expected.size(), 37u);
  ASSERT_EQ(ClipboardFake().texts.size(), 1u);
  EXPECT_EQ(ClipboardFake().texts[0], expected);
  // The last member is false for this confirmation, where a reported error has true.
  EXPECT_EQ(Dialogs().shown, (std::vector<RecordingDialogs::Shown>{
                                 {u"Result list is copied to Clipboard", -1, -1, false}}));
  EXPECT_EQ(Focus(), &CopyBtn());
}

// Each copy builds the whole list again and does not add to the last one, so the second and the
// third text are equal. The headings appear once per copy.
TEST_F(FormTest, EveryCopyHoldsEveryResultAndLeavesTheListAsItWas) {
  TypeAndCalculate({u"12", u"", u"4", u""});
  CopyBtn().Click();
  TypeAndCalculate({u"", u"", u"5", u"2"});
  CopyBtn().Click();
  CopyBtn().Click();
  ASSERT_EQ(ClipboardFake().texts.size(), 3u);
  const std::u16string both = u"Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t\r\n10\t20\t5\t2\t";
  EXPECT_EQ(ClipboardFake().texts[1], both);
  EXPECT_EQ(ClipboardFake().texts[2], both);
  EXPECT_EQ(Dialogs().shown.size(), 3u);
  EXPECT_EQ(Grid().RowCount(), 3);
}

// An exception_ptr lets one table hold errors of different types.
struct ClipboardFailure {
  const char* name;
  std::exception_ptr error;
  std::u16string shown;
};

TEST_F(FormTest, AClipboardFailureIsShownInsteadOfTheConfirmation) {
  const ClipboardFailure cases[] = {
      {"held open by another program",
       std::make_exception_ptr(
           rtl::EClipboardException(u"Cannot open clipboard: Access is denied")),
       u"Cannot open clipboard: Access is denied."},
      {"data refused", std::make_exception_ptr(rtl::EOutOfResources(rtl::kOutOfResourcesMessage)),
       u"Out of system resources."},
  };
  for (const ClipboardFailure& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    TypeAndCalculate({u"12", u"", u"4", u""});
    // Set after the calculation, so that the failure can come from the copy alone.
    ClipboardFake().failure = c.error;
    ASSERT_TRUE(CopyBtn().Click());
    // Exactly one dialog, the error with its full stop added: no confirmation follows a failed
    // copy.
    EXPECT_EQ(Dialogs().shown, (std::vector<RecordingDialogs::Shown>{{c.shown, -1, -1, true}}));
    EXPECT_TRUE(ClipboardFake().texts.empty());
    // The list is untouched and a later click tries again.
    ClipboardFake().failure = nullptr;
    // No new calculation is needed before the retry, as the failed copy leaves "Copy" enabled.
    CopyBtn().Click();
    ASSERT_EQ(ClipboardFake().texts.size(), 1u);
    EXPECT_EQ(ClipboardFake().texts[0], u"Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t");
    EXPECT_EQ(Dialogs().shown.back().text, u"Result list is copied to Clipboard");
  }
}

}  // namespace
}  // namespace form_test
