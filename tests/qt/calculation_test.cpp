// The calculator driven through real typing and clicks: the cycle, its failures and the dialogs.

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <array>

#include "core/Exceptions.h"
#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

// The enabled flags of the four fields and "Calculate", and who holds the focus.
struct Flags {
  // Voltage, power, resistance, current, the order in which Now() fills it.
  std::array<bool, 4> fields;
  bool calculate;
  QString focus;

  // Compares member by member, so whole traces can be checked with one EXPECT_EQ.
  bool operator==(const Flags&) const = default;
};

// GoogleTest prints a mismatch through this, for example "on off on off | calculate on | focus
// OhmEdt".
std::ostream& operator<<(std::ostream& out, const Flags& flags) {
  for (const bool field : flags.fields) {
    out << (field ? "on " : "off ");
  }
  return out << "| calculate " << (flags.calculate ? "on" : "off") << " | focus "
             << flags.focus.toStdString();
}

// Short names that let the expected flags below read as rows of switches.
constexpr bool on = true;
constexpr bool off = false;

// Starts the application before each test and reads the window's state back in quantity order, as
// flags, texts or a recorded row.
class CalculationTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }

  Flags Now() const {
    return {{Form().VoltEdt->isEnabled(), Form().WattEdt->isEnabled(), Form().OhmEdt->isEnabled(),
             Form().AmpereEdt->isEnabled()},
            Form().CalculateBtn->isEnabled(),
            FocusName()};
  }

  // Records the flags after every run of the change handling, whoever changed the text.
  void RecordAfterEachChange() {
    for (controls::Edit* edit : {static_cast<controls::Edit*>(&Window().VoltEdt()),
                                 static_cast<controls::Edit*>(&Window().WattEdt()),
                                 static_cast<controls::Edit*>(&Window().OhmEdt()),
                                 static_cast<controls::Edit*>(&Window().AmpereEdt())}) {
      // The capture copies the present handler before the assignment replaces it, so the wrapper
      // calls the original and not itself. The flags are read after that call and so include what
      // the handler switched.
      edit->OnChange = [this, handler = edit->OnChange] {
        handler();
        trace_.push_back(Now());
      };
    }
  }

  QStringList Texts() const {
    return {Form().VoltEdt->text(), Form().WattEdt->text(), Form().OhmEdt->text(),
            Form().AmpereEdt->text()};
  }

  // Counts rows as the grid shows them, with the header as row 0: Row(1) reads model row 0.
  QStringList Row(int gridRow) const {
    const QAbstractItemModel& model = *Form().ResultGrid->model();
    QStringList cells;
    for (int col = 0; col < model.columnCount(); ++col) {
      cells.append(model.index(gridRow - 1, col).data().toString());
    }
    return cells;
  }

  // Stays empty unless the test calls RecordAfterEachChange; then it gains one entry per text
  // change.
  std::vector<Flags> trace_;
};

// 12 volts over 4 ohms give 12 * 12 / 4 = 36 watts and 12 / 4 = 3 amperes. The trace has nine
// entries: three typed characters, two results written and four fields cleared.
TEST_F(CalculationTest, TheOverviewsCalculationFromTypingToTheRecordedRow) {
  EXPECT_EQ(FocusName(), QStringLiteral("VoltEdt"));  // typing goes straight into the voltage field
  RecordAfterEachChange();
  QTest::keyClicks(Form().VoltEdt, QStringLiteral("12"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  Click(Form().CalculateBtn);

  // Exactly two filled fields enable "Calculate" and disable the other two fields. With none, one,
  // three or four filled, all fields are enabled and the button is not. That is why the button
  // comes on again for one step while the fields are being cleared.
  const std::vector<Flags> expected{
      {{on, on, on, on}, off, "VoltEdt"},  // "1" typed
      {{on, on, on, on}, off, "VoltEdt"},  // "12"
      {{on, off, on, off}, on, "OhmEdt"},  // "4": two fields filled
      {{on, on, on, on}, off, "Form1"},    // "36" written: the focused button is disabled
      {{on, on, on, on}, off, "Form1"},    // "3" written
      {{on, on, on, on}, off, "Form1"},    // voltage cleared
      {{off, off, on, on}, on, "Form1"},   // power cleared: resistance and current filled
      {{on, on, on, on}, off, "Form1"},    // resistance cleared
      {{on, on, on, on}, off, "Form1"},    // current cleared
  };
  EXPECT_EQ(trace_, expected);

  // The last trace entry still has the focus on the window; it returns to the voltage field after
  // the last change, which only this later look can show.
  EXPECT_EQ(Now(), (Flags{{on, on, on, on}, off, "VoltEdt"}));
  EXPECT_TRUE(Form().CopyBtn->isEnabled());
  EXPECT_EQ(Texts(), QStringList({"", "", "", ""}));
  // The list starts with nine empty rows, as the failure test below counts them; the first result
  // replaces them all.
  EXPECT_EQ(Form().ResultGrid->model()->rowCount(), 1);
  EXPECT_EQ(Row(1), QStringList({"12", "36", "4", "3", ""}));
  EXPECT_EQ(Form().ResultGrid->horizontalHeader()->sectionSize(4), 75);

  // The next calculation is typed straight away into the focused voltage field.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
  // 5 volts at 2 amperes give 5 * 2 = 10 watts and 5 / 2 = 2.5 ohms. The new row goes below the
  // first, which must stay unchanged.
  Type(Form().AmpereEdt, QStringLiteral("2"));
  Click(Form().CalculateBtn);
  EXPECT_EQ(Row(1), QStringList({"12", "36", "4", "3", ""}));
  EXPECT_EQ(Row(2), QStringList({"5", "10", "2.5", "2", ""}));
}

// A failing cycle shows its error and leaves the state it reached.
struct FailureCase {
  const char* name;
  QStringList given;  // pasted into the fields in quantity order; empty: left empty
  QString message;
  // Holds the given texts plus whatever the cycle had written before it failed.
  QStringList textsAfter;
  Flags flagsAfter;
};

TEST_F(CalculationTest, AFailingCycleShowsItsErrorAndKeepsTheStateItReached) {
  // The failures differ in how far the cycle gets. "1" with 400 zeros is beyond a double's largest
  // value, about 1.8e308, so reading fails. 5 volts over 0 ohms fails before anything is written.
  // 5 volts at 0 amperes first writes 5 * 0 = 0 watts and then fails on 5 / 0; three fields are
  // now filled, so "Calculate" is disabled and loses the focus.
  const FailureCase cases[] = {
      {"a lone separator, while reading",
       {".", "", "4", ""},
       "'.' is not a valid floating point value.",
       {".", "", "4", ""},
       {{on, off, on, off}, on, "CalculateBtn"}},
      {"beyond the double range, while reading",
       {"1" + QString(400, QLatin1Char('0')), "", "4", ""},
       "Floating point overflow.",
       {"1" + QString(400, QLatin1Char('0')), "", "4", ""},
       {{on, off, on, off}, on, "CalculateBtn"}},
      {"division by zero at the first derivation",
       {"5", "", "0", ""},
       "Floating point division by zero.",
       {"5", "", "0", ""},
       {{on, off, on, off}, on, "CalculateBtn"}},
      {"division by zero at the second derivation",
       {"5", "", "", "0"},
       "Floating point division by zero.",
       {"5", "0", "", "0"},
       {{on, on, on, on}, off, "Form1"}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 3; i >= 0; --i) {  // empty the fields, then fill the given ones
      QLineEdit* edit = std::array{Form().VoltEdt, Form().WattEdt, Form().OhmEdt,
                                   Form().AmpereEdt}[static_cast<std::size_t>(i)];
      // clear() works on disabled fields too. Once all are empty all are enabled, so the clicks
      // made by Paste reach them.
      edit->clear();
    }
    for (int i = 0; i < 4; ++i) {
      if (!c.given[i].isEmpty()) {
        Paste(std::array{Form().VoltEdt, Form().WattEdt, Form().OhmEdt,
                         Form().AmpereEdt}[static_cast<std::size_t>(i)],
              c.given[i]);
      }
    }
    // Seen() keeps growing over the cases, which share one window, so the count is compared with
    // its value before the click.
    const std::size_t before = dialogs_.Seen().size();
    // Announced before the click, since the watcher fails the test for a dialog it was not told
    // about.
    dialogs_.Expect();
    Click(Form().CalculateBtn);
    dialogs_.WaitForExpected();
    ASSERT_EQ(dialogs_.Seen().size(), before + 1);
    const SeenDialog& box = dialogs_.Seen().back();
    EXPECT_EQ(box.title, QStringLiteral("Kestrin"));
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList({"OK"}));
    EXPECT_EQ(box.owner, &Window());
    EXPECT_TRUE(box.modal);

    EXPECT_EQ(Texts(), c.textsAfter);
    EXPECT_EQ(Now(), c.flagsAfter);
    EXPECT_EQ(Form().ResultGrid->model()->rowCount(), 9);  // nothing recorded
    EXPECT_FALSE(Form().CopyBtn->isEnabled());
  }
}

TEST_F(CalculationTest, AnExceptionLeavingAnyHandlerIsShownAndTheWindowGoesOn) {
  // The button is disabled while there is no result, and a disabled button would swallow the
  // click.
  Window().CopyBtn().SetEnabled(true);
  Window().CopyBtn().OnClick = [] { throw rtl::EClipboardException(u"Cannot open clipboard"); };
  Window().VoltEdt().OnChange = [] { throw std::runtime_error("not ours"); };
  // One box for the click and one for the single typed character, in that order.
  dialogs_.Expect(2);
  Click(Form().CopyBtn);
  QTest::keyClicks(Form().VoltEdt, QStringLiteral("7"));
  dialogs_.WaitForExpected();
  ASSERT_EQ(dialogs_.Seen().size(), 2u);
  // The exception's text has no full stop; the box adds one.
  EXPECT_EQ(dialogs_.Seen()[0].text, QStringLiteral("Cannot open clipboard."));
  EXPECT_EQ(dialogs_.Seen()[1].text, QStringLiteral("not ours."));
  EXPECT_EQ(Form().VoltEdt->text(), QStringLiteral("7"));  // the edit itself went through
}

TEST_F(CalculationTest, TheNewestResultStaysInViewWithTheHeaderRowAbove) {
  QTableView& grid = *Form().ResultGrid;
  for (int n = 1; n <= 25; ++n) {
    // A finished cycle clears the fields, so both are set anew in each round.
    Window().VoltEdt().SetText(QString::number(n).toStdU16String());
    Window().OhmEdt().SetText(u"2");
    Click(Form().CalculateBtn);
  }
  ASSERT_EQ(grid.model()->rowCount(), 25);
  // 25 volts over 2 ohms: 25 * 25 / 2 = 312.5 watts and 25 / 2 = 12.5 amperes.
  EXPECT_EQ(Row(25), QStringList({"25", "312.5", "2", "12.5", ""}));
  const QRect newest = grid.visualRect(grid.model()->index(24, 0));
  EXPECT_TRUE(grid.viewport()->rect().contains(newest)) << newest.y();
  // Proves that the list really had to scroll; if all rows fitted, the check above would say
  // nothing.
  EXPECT_GT(grid.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(grid.horizontalHeader()->isVisible());
  EXPECT_EQ(grid.horizontalHeader()->y(), grid.frameWidth());  // the header row stays on top
  EXPECT_FALSE(grid.isEnabled());                              // and the list takes no input
}

TEST_F(CalculationTest, CopyConfirmsWithAMessageCaptionedWithTheTitle) {
  Type(Form().VoltEdt, QStringLiteral("12"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  Click(Form().CalculateBtn);
  dialogs_.Expect();
  Click(Form().CopyBtn);
  dialogs_.WaitForExpected();
  // Counts from the start of the test, so the calculation itself must not have opened a box.
  ASSERT_EQ(dialogs_.Seen().size(), 1u);
  const SeenDialog& box = dialogs_.Seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("Kestrin"));
  EXPECT_EQ(box.text, QStringLiteral("Result list is copied to Clipboard"));
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(box.buttons, QStringList({"OK"}));
  EXPECT_EQ(box.owner, &Window());
}

// Uses the plain fixture, because CalculationTest would already have started with the default
// executable. The directory, the capitals and both suffixes of this path must not show in the
// title.
TEST_F(KestrinFixture, ErrorBoxesAreCaptionedWithTheTitleTheExecutableNames) {
  Start(kBuiltInStyles, QStringLiteral("/opt/tools/KESTRIN.PORTABLE.BIN"));
  // Not a number, so reading it fails and brings up the error box.
  Paste(Form().VoltEdt, QStringLiteral("x"));
  Paste(Form().OhmEdt, QStringLiteral("4"));
  dialogs_.Expect();
  Click(Form().CalculateBtn);
  dialogs_.WaitForExpected();
  ASSERT_EQ(dialogs_.Seen().size(), 1u);
  EXPECT_EQ(dialogs_.Seen()[0].title, QStringLiteral("Kestrin"));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Kestrin Calculater"));  // the window's own
}

TEST_F(CalculationTest, TheListTakesNoMouseInput) {
  for (int n = 1; n <= 15; ++n) {
    Window().VoltEdt().SetText(u"1");
    Window().OhmEdt().SetText(u"1");
    Click(Form().CalculateBtn);
  }
  QTableView& grid = *Form().ResultGrid;
  // Taken after the last result, so the comparison below sees only what the mouse did.
  const int scrolled = grid.verticalScrollBar()->value();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  QWheelEvent wheel(QPointF(20, 20), grid.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers before it returns, so the scroll position can be read straight away.
  QApplication::sendEvent(grid.viewport(), &wheel);
  EXPECT_EQ(grid.verticalScrollBar()->value(), scrolled);
  // A click accepted by the table would have made the cell under it current.
  EXPECT_FALSE(grid.currentIndex().isValid());
  EXPECT_EQ(FocusName(), QStringLiteral("VoltEdt"));
}

}  // namespace
}  // namespace ui_test
