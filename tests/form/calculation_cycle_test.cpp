// The calculation cycle: a click on "Calculate" from the two given texts to the recorded row.

#include <cmath>
#include <functional>
#include <limits>

#include "core/Utf.h"
#include "form/FormFixture.h"

namespace form_test {
namespace {

using CalculateUnit::I;
using CalculateUnit::P;
using CalculateUnit::R;
using CalculateUnit::U;

// The given pair is 12 volts and 4 ohms, so the current is 12 / 4 = 3 and the power 12 * 12 / 4 =
// 36. A row lists voltage, power, resistance and current, then an empty fifth cell.
TEST_F(FormTest, TheOverviewExampleRecordsOneRowAndResetsTheFields) {
  TypeAndCalculate({u"12", u"", u"4", u""});

  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"12", u"36", u"4", u"3", u""}));
  // The heading row counts too, so one recorded line makes two rows while the line counter stands
  // at 1.
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Peer().LinesInResultGrid(), 1);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"", u"", u"", u""}));
  EXPECT_EQ(EditFlags(), "1111");
  EXPECT_EQ(Focus(), &Volt());
  EXPECT_FALSE(CalculateBtn().Enabled());
  EXPECT_TRUE(CopyBtn().Enabled());
  // These are not the values of the pair that was typed: the trace test below shows 5 for that
  // pair, and 12 from the moment the clearing leaves just the last two fields filled. Emptying
  // those two as well does not reset it.
  EXPECT_EQ(Peer().SelectedValues(), 12);
  EXPECT_EQ(Peer().NotSelectedValues(), 10);
  // The quantities are variables of the unit, not of the fields, so they keep the results after
  // the fields have been cleared.
  EXPECT_EQ(std::vector<double>({U, P, R, I}), std::vector<double>({12, 36, 4, 3}));
  EXPECT_TRUE(Dialogs().shown.empty());
}

// The second pair is 5 ohms and 2 amperes, which gives 5 * 2 = 10 volts and 10 * 2 = 20 watts. Row
// 1 is read again afterwards to show that the later cycle did not write over it.
TEST_F(FormTest, EachCycleAppendsARowBelowTheEarlierOnes) {
  TypeAndCalculate({u"12", u"", u"4", u""});
  TypeAndCalculate({u"", u"", u"5", u"2"});
  EXPECT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Row(0), (std::vector<std::u16string>{u"Volts", u"Watts", u"Ohms", u"Amperes", u""}));
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"12", u"36", u"4", u"3", u""}));
  EXPECT_EQ(Row(2), (std::vector<std::u16string>{u"10", u"20", u"5", u"2", u""}));
}

// Both arrays are in the order voltage, power, resistance, current. An empty given text marks a
// quantity that the cycle has to derive.
struct ResultCase {
  const char* name;
  std::u16string given[4];
  std::u16string recorded[4];
};

// A given text goes into the row as it was typed, not as its number would be formatted: "007"
// stays "007" although 7 * 2 gives "14". Derived values carry at most fifteen significant digits,
// so 25 / 3 becomes 8.33333333333333, and 1 volt at 1E16 amperes switches to the exponent form,
// 1E-16 ohms.
TEST_F(FormTest, RecordsGivenTextsAsLeftAndDerivedOnesInTheGeneralFormat) {
  const ResultCase cases[] = {
      {"trailing separator kept", {u"5.", u"", u"", u"2"}, {u"5.", u"10", u"2.5", u"2"}},
      {"leading zeros kept", {u"007", u"", u"", u"2"}, {u"007", u"14", u"3.5", u"2"}},
      {"fifteen digits",
       {u"5", u"", u"3", u""},
       {u"5", u"8.33333333333333", u"3", u"1.66666666666667"}},
      {"scientific form",
       {u"1", u"", u"", u"10000000000000000"},
       {u"1", u"1E16", u"1E-16", u"10000000000000000"}},
      {"one third",
       {u"", u"1", u"", u"3"},
       {u"0.333333333333333", u"1", u"0.111111111111111", u"3"}},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window per case makes row 1 the case's own row and not that of an earlier case.
    Reopen();
    TypeAndCalculate(c.given);
    ASSERT_TRUE(Dialogs().shown.empty());
    EXPECT_EQ(Row(1), (std::vector<std::u16string>{c.recorded[0], c.recorded[1], c.recorded[2],
                                                   c.recorded[3], u""}));
  }
}

// Typing would lose the blanks, the plus sign and the exponent letter in the key filter; pasting
// goes round it. The conversion reads the texts as 12 and 4, while the row keeps them with their
// blanks and sign.
TEST_F(FormTest, PastedTextsAreReadUnfilteredButWithinTheNumberRules) {
  Volt().Paste(u" 12 ");
  Ohm().Paste(u"+4e0");
  CalculateBtn().Click();
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u" 12 ", u"36", u"+4e0", u"3", u""}));
}

// --- The trace of one cycle, observed after every write the cycle makes ---

struct Snapshot {
  std::string step;
  std::string edits;  // enabled flags in quantity order
  bool calculate;
  // The peer's SelectedValues() at that moment.
  int selected;
  // Name of the active control, or "window" when no control has the focus.
  std::string focus;
  // Lets the whole trace be compared as one vector.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it for a readable mismatch; without
// it a Snapshot would be printed as raw bytes.
void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "{" << s.step << ", " << s.edits << ", calc " << s.calculate << ", sel " << s.selected
      << ", focus " << s.focus << "}";
}

// Observes the cycle from inside: after each change handling of a field write, and at each cell
// the cycle records.
class RecordingStorage final : public controls::CellStorage {
 public:
  // May be empty: the form writes its headings while it is being created, before the test has
  // installed a hook.
  std::function<void(int col, int row)> onSet;
  std::u16string Cell(int col, int row) const override { return store.Cell(col, row); }
  void SetCell(int col, int row, std::u16string_view text) override {
    // Stored before the hook runs, so that an observer meets the grid with the new cell already in
    // it.
    store.SetCell(col, row, text);
    if (onSet) {
      onSet(col, row);
    }
  }
  controls::ChunkedCellStorage store;
};

TEST(CalculationTrace, EveryWriteOfTheCycleLeavesTheTracedState) {
  // The settings are global and this test has no fixture to look after them, so it saves them here
  // and puts them back at the end. The separator has to be set before the window is created,
  // because the form captures it for its key filter at that point.
  const rtl::TFormatSettings saved = rtl::FormatSettings;
  rtl::FormatSettings.DecimalSeparator = u'.';
  auto storage = std::make_unique<RecordingStorage>();
  // Taken before the move, which leaves the pointer null. The recorder itself stays where it is,
  // now owned by the window, so the reference remains good as long as the window lives.
  RecordingStorage& recorder = *storage;
  TestWindow w(std::move(storage));
  controls::ModelFormControls& c = w.controls;
  form::TForm1TestPeer peer(*w.form);

  std::vector<Snapshot> trace;
  // Appends the state of the moment under the given step name; the flags are built in the order
  // voltage, power, resistance, current, so "1010" means that the voltage and resistance fields
  // are enabled.
  const auto snap = [&](std::string step) {
    std::string edits;
    for (controls::Edit* e : {&c.VoltEdt(), &c.WattEdt(), &c.OhmEdt(), &c.AmpereEdt()}) {
      edits += e->Enabled() ? '1' : '0';
    }
    const controls::Control* f = c.ActiveControl();
    const std::string focus = f == nullptr             ? "window"
                              : f == &c.VoltEdt()      ? "VoltEdt"
                              : f == &c.CalculateBtn() ? "CalculateBtn"
                                                       : "other";
    trace.push_back(
        {std::move(step), edits, c.CalculateBtn().Enabled(), peer.SelectedValues(), focus});
  };

  // Typed before the hooks are installed, so that the trace starts with the click and not with the
  // user's input.
  c.VoltEdt().TypeText(u"12");
  c.OhmEdt().TypeText(u"4");
  // Hooks after each field's own change handling; the row is observed at its first cell.
  const char* names[] = {"VoltEdt", "WattEdt", "OhmEdt", "AmpereEdt"};
  // The names are matched to the fields by position, so both lists must keep the same order.
  int index = 0;
  for (controls::Edit* e : {&c.VoltEdt(), &c.WattEdt(), &c.OhmEdt(), &c.AmpereEdt()}) {
    const std::string name = names[index++];
    // The capture copies the form's handler before the assignment replaces it. The wrapper then
    // calls that copy first, so each snapshot shows what the form made of the change and not the
    // state before it.
    e->OnChange = [e, name, handler = e->OnChange, &snap] {
      handler();
      snap(name + (e->Text().empty() ? " cleared" : " := " + rtl::ToUtf8(e->Text())));
    };
  }
  recorder.onSet = [&](int col, int row) {
    // A row is written cell by cell; taking its first cell alone gives one trace entry per
    // recorded line.
    if (col == 0 && row == 1) {
      snap("row recorded");
    }
  };

  // Taken before the form's handler runs, as the starting point for the steps that follow.
  c.CalculateBtn().OnClick = [handler = c.CalculateBtn().OnClick, &snap] {
    snap("clicked");
    handler();
  };
  ASSERT_TRUE(c.CalculateBtn().Click());
  snap("after");

  // The first derived text makes three filled fields, which enables all fields, disables
  // "Calculate" and takes the focus from it. Clearing goes from voltage to current, so after the
  // second clearing resistance and current are still filled: for one step that looks like a new
  // given pair, with flags "0011" and "Calculate" enabled. The third clearing ends that state, and
  // the focus returns to the voltage field only after the last one.
  const std::vector<Snapshot> expected = {
      {"clicked", "1010", true, 5, "CalculateBtn"},
      {"WattEdt := 36", "1111", false, 5, "window"},
      {"AmpereEdt := 3", "1111", false, 5, "window"},
      {"row recorded", "0000", false, 5, "window"},  // after DisableAll
      {"VoltEdt cleared", "1111", false, 5, "window"},
      {"WattEdt cleared", "0011", true, 12, "window"},
      {"OhmEdt cleared", "1111", false, 12, "window"},
      {"AmpereEdt cleared", "1111", false, 12, "window"},
      {"after", "1111", false, 12, "VoltEdt"},
  };
  // Comparing the whole vectors also catches an additional, a missing or a reordered write.
  EXPECT_EQ(trace, expected);
  EXPECT_TRUE(c.CopyBtn().Enabled());
  EXPECT_TRUE(w.dialogs.shown.empty());
  rtl::FormatSettings = saved;
}

// --- Failures: each is shown with a full stop and leaves the state the cycle reached ---

constexpr double kKept = -99;  // a value no case produces: the quantity was not written

// Where a failing cycle stops: reading a given text, or deriving the first or the second missing
// quantity. A failure at the second comes after the first derived text was written, so three
// fields are filled: all of them enabled, "Calculate" disabled, the focus on the window. The
// others leave the fields' flags as they were and the focus on "Calculate".
enum class FailsAt { Reading, FirstDerivation, SecondDerivation };

// One failing input with everything it must leave behind; the arrays are in the order voltage,
// power, resistance, current.
struct FailureCase {
  const char* name;
  std::u16string given[4];  // pasted, so that any text gets in
  std::u16string shown;
  FailsAt failsAt;
  std::u16string fieldsAfter[4];
  // A given quantity read before the failure keeps its new value: with "12" and "1,5" the voltage
  // is 12 and the resistance still kKept.
  double values[4];  // U, P, R, I afterwards
};

// A nonzero number divided by zero reports a division by zero, while 0 / 0 and the root of a
// negative number report an invalid operation. For 5 watts and 0 ohms the voltage comes out as the
// root of 5 * 0 = 0 and is written, and the current then fails; for 16 watts and -4 ohms the root
// of -64 already fails at the first step.
TEST_F(FormTest, AFailingCycleIsShownAndLeavesItsState) {
  // 1e400 is beyond the largest double, about 1.8e308, so reading it fails. The 1e200 below can be
  // read, but 1e200 ohms times 1e200 amperes overflows in the derivation.
  const std::u16string tooBig = u"1" + std::u16string(400, u'0');
  const std::u16string huge = u"1" + std::u16string(200, u'0');
  const FailureCase cases[] = {
      {"lone separator",
       {u".", u"", u"4", u""},
       u"'.' is not a valid floating point value.",
       FailsAt::Reading,
       {u".", u"", u"4", u""},
       {kKept, kKept, kKept, kKept}},
      {"second given text invalid",
       {u"12", u"", u"1,5", u""},
       u"'1,5' is not a valid floating point value.",
       FailsAt::Reading,
       {u"12", u"", u"1,5", u""},
       {12, kKept, kKept, kKept}},
      {"given value beyond double",
       {tooBig, u"", u"4", u""},
       u"Floating point overflow.",
       FailsAt::Reading,
       {tooBig, u"", u"4", u""},
       {kKept, kKept, kKept, kKept}},
      {"voltage 5, resistance 0",
       {u"5", u"", u"0", u""},
       u"Floating point division by zero.",
       FailsAt::FirstDerivation,
       {u"5", u"", u"0", u""},
       {5, kKept, 0, kKept}},
      {"voltage 0, resistance 0",
       {u"0", u"", u"0", u""},
       u"Invalid floating point operation.",
       FailsAt::FirstDerivation,
       {u"0", u"", u"0", u""},
       {0, kKept, 0, kKept}},
      {"voltage 5, power 0",
       {u"5", u"0", u"", u""},
       u"Floating point division by zero.",
       FailsAt::FirstDerivation,
       {u"5", u"0", u"", u""},
       {5, 0, kKept, kKept}},
      {"voltage 0, power 5",
       {u"0", u"5", u"", u""},
       u"Floating point division by zero.",
       FailsAt::SecondDerivation,
       {u"0", u"5", u"0", u""},
       {0, 5, 0, kKept}},
      {"voltage 5, current 0",
       {u"5", u"", u"", u"0"},
       u"Floating point division by zero.",
       FailsAt::SecondDerivation,
       {u"5", u"0", u"", u"0"},
       {5, 0, kKept, 0}},
      {"voltage 0, current 0",
       {u"0", u"", u"", u"0"},
       u"Invalid floating point operation.",
       FailsAt::SecondDerivation,
       {u"0", u"0", u"", u"0"},
       {0, 0, kKept, 0}},
      {"power 5, resistance 0",
       {u"", u"5", u"0", u""},
       u"Floating point division by zero.",
       FailsAt::SecondDerivation,
       {u"0", u"5", u"0", u""},
       {0, 5, 0, kKept}},
      {"power 0, resistance 0",
       {u"", u"0", u"0", u""},
       u"Invalid floating point operation.",
       FailsAt::SecondDerivation,
       {u"0", u"0", u"0", u""},
       {0, 0, 0, kKept}},
      {"power 5, current 0",
       {u"", u"5", u"", u"0"},
       u"Floating point division by zero.",
       FailsAt::FirstDerivation,
       {u"", u"5", u"", u"0"},
       {kKept, 5, kKept, 0}},
      {"power 16, resistance -4",
       {u"", u"16", u"-4", u""},
       u"Invalid floating point operation.",
       FailsAt::FirstDerivation,
       {u"", u"16", u"-4", u""},
       {kKept, 16, -4, kKept}},
      {"resistance and current 1e200",
       {u"", u"", huge, huge},
       u"Floating point overflow.",
       FailsAt::FirstDerivation,
       {u"", u"", huge, huge},
       {kKept, kKept, 1e200, 1e200}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    // The variables outlive the window, so without this a value left by the previous case could
    // pass for one written by this case.
    U = P = R = I = kKept;
    for (int i = 0; i < 4; ++i) {
      // An empty text stands for a field the user did not touch, so it gets no paste and no change
      // handling.
      if (!c.given[i].empty()) {
        Edit(i).Paste(c.given[i]);
      }
    }
    // Depends on which pair is filled, for instance "1010" for voltage and resistance, so it is
    // read per case instead of being listed.
    const std::string flagsBefore = EditFlags();
    // True although the calculation fails: the error goes to the dialogs and does not come out of
    // Click().
    ASSERT_TRUE(CalculateBtn().Click());

    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(Dialogs().shown.size(), 1u);
    EXPECT_EQ(Dialogs().shown[0], (RecordingDialogs::Shown{c.shown, -1, -1, true}));
    EXPECT_EQ(Texts(),
              std::vector<std::u16string>(std::begin(c.fieldsAfter), std::end(c.fieldsAfter)));
    EXPECT_EQ(std::vector<double>({U, P, R, I}),
              std::vector<double>(std::begin(c.values), std::end(c.values)));
    if (c.failsAt == FailsAt::SecondDerivation) {
      EXPECT_EQ(EditFlags(), "1111");
      EXPECT_FALSE(CalculateBtn().Enabled());
      EXPECT_EQ(Focus(), nullptr);
    } else {
      EXPECT_EQ(EditFlags(), flagsBefore);
      EXPECT_TRUE(CalculateBtn().Enabled());
      EXPECT_EQ(Focus(), &CalculateBtn());
    }
    // Nothing recorded, nothing counted, the export still not allowed.
    EXPECT_EQ(Peer().LinesInResultGrid(), 0);
    // Still the row count from the form's set-up. A successful first cycle would have brought it
    // down to 2.
    EXPECT_EQ(Grid().RowCount(), 10);
    EXPECT_EQ(Row(1), std::vector<std::u16string>(5));
    EXPECT_FALSE(CopyBtn().Enabled());
  }
}

// The failure leaves "." in the field, so the typed 5 completes it to ".5" and nothing has to be
// entered anew. The results are 0.5 * 0.5 / 4 = 0.0625 watts and 0.5 / 4 = 0.125 amperes.
TEST_F(FormTest, AfterACorrectedTextTheNextClickCalculates) {
  Volt().TypeText(u".");
  Ohm().TypeText(u"4");
  CalculateBtn().Click();
  ASSERT_EQ(Dialogs().shown.size(), 1u);
  Volt().TypeText(u"5");  // ".5"
  CalculateBtn().Click();
  // The count is still that of the first click, so the second one raised no error.
  EXPECT_EQ(Dialogs().shown.size(), 1u);
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u".5", u"0.0625", u"4", u"0.125", u""}));
}

// The power 5 * 0 = 0 is written before the resistance 5 / 0 fails, which leaves three filled
// fields and "Calculate" disabled. The way out is to empty fields until two are left.
TEST_F(FormTest, AfterAFailedSecondDerivationTheUserCanGoOn) {
  Volt().TypeText(u"5");
  Ampere().TypeText(u"0");
  CalculateBtn().Click();
  ASSERT_EQ(Texts(), (std::vector<std::u16string>{u"5", u"0", u"", u"0"}));
  Ohm().TypeText(u"1");  // four filled: the same flags
  EXPECT_EQ(EditFlags(), "1111");
  EXPECT_FALSE(CalculateBtn().Enabled());
  // Each of the two fields holds a single character, so one backspace empties it.
  Ohm().TypeChar(u'\b');
  Watt().TypeChar(u'\b');  // voltage and current left: the two-filled row
  EXPECT_EQ(EditFlags(), "1001");
  ASSERT_TRUE(CalculateBtn().Enabled());
  // The backspace removes the 0 that caused the failure; 5 volts and 2 amperes then give 10 watts
  // and 2.5 ohms.
  Ampere().TypeText(u"\b2");
  CalculateBtn().Click();
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"5", u"10", u"2.5", u"2", u""}));
}

// With max - 1 lines the next line number would still fit, but the row count would not, as it is
// one higher because of the heading row. With max lines the line number itself overflows.
TEST_F(FormTest, TheCountersStopWithIntegerOverflowInsteadOfWrapping) {
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  for (const std::int32_t lines : {max - 1, max}) {
    SCOPED_TRACE(lines);
    Reopen();
    Peer().SetLinesInResultGrid(lines);
    Volt().TypeText(u"12");
    Ohm().TypeText(u"4");
    CalculateBtn().Click();
    ASSERT_EQ(Dialogs().shown.size(), 1u);
    EXPECT_EQ(Dialogs().shown[0].text, u"Integer overflow.");
    // Unchanged even where the line number alone could have been raised, so the counter does not
    // run ahead of the rows.
    EXPECT_EQ(Peer().LinesInResultGrid(), lines);
    EXPECT_EQ(Grid().RowCount(), 10);
    // The row that the first of the two cases would have filled.
    EXPECT_EQ(Grid().Cell(0, max), u"");
    // The derived texts stand and the fields stay editable, as after a failed derivation.
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"12", u"36", u"4", u"3"}));
    EXPECT_EQ(EditFlags(), "1111");
    EXPECT_FALSE(CalculateBtn().Enabled());
  }
}

// What kestrin-batch counts on to go on past the list's end in a fresh window.
TEST_F(FormTest, TheListHoldsExactlyItsMostLines) {
  // Leaves room for exactly one more line: the 12 volts are recorded, and the 5 volts meet the
  // full list.
  Peer().SetLinesInResultGrid(form::TForm1::kMostLinesRecorded - 1);
  for (const char16_t* volts : {u"12", u"5"}) {
    Volt().TypeText(volts);
    Ohm().TypeText(u"4");
    CalculateBtn().Click();
  }
  ASSERT_EQ(Dialogs().shown.size(), 1u);
  EXPECT_EQ(Dialogs().shown[0].text, u"Integer overflow.");
  EXPECT_EQ(Peer().LinesInResultGrid(), form::TForm1::kMostLinesRecorded);
  // Row 0 holds the headings, so the last line's row number equals the line count. It still shows
  // the first cycle's voltage, not the refused 5.
  EXPECT_EQ(Grid().Cell(0, form::TForm1::kMostLinesRecorded), u"12");
}

// Two separators are at work: the filter keeps the one captured when the window was created, while
// the conversion reads the global setting at the click. "2,5" could therefore be typed, but is no
// number by the time it is read.
TEST_F(FormTest, ConversionsFollowTheSettingsInForceAtTheClick) {
  rtl::FormatSettings.DecimalSeparator = u',';
  Reopen();
  Volt().TypeText(u"2,5");
  Ohm().TypeText(u"1");
  rtl::FormatSettings.DecimalSeparator = u'.';  // the regional settings change
  CalculateBtn().Click();
  ASSERT_EQ(Dialogs().shown.size(), 1u);
  EXPECT_EQ(Dialogs().shown[0].text, u"'2,5' is not a valid floating point value.");

  Volt().TypeText(u".");  // the filter still takes the comma as the separator and drops this
  EXPECT_EQ(Volt().Text(), u"2,5");
  Volt().SelectAll();
  // The selection makes the paste replace the old text, and pasting brings in the point that the
  // filter would drop. 2.5 volts at 1 ohm give 6.25 watts and 2.5 amperes, both written with the
  // new separator.
  Volt().Paste(u"2.5");
  CalculateBtn().Click();
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"2.5", u"6.25", u"1", u"2.5", u""}));
}

}  // namespace
}  // namespace form_test
