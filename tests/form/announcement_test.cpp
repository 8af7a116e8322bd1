// What a screen reader is told of a calculation: the recorded row with its quantity names, once
// the cycle has ended with the focus back in the voltage field, and nothing for a failed cycle.

#include <string>
#include <vector>

#include "controls/ModelStringGrid.h"
#include "form/Announcer.h"
#include "form/FormFixture.h"
#include "form/ResultAnnouncement.h"

namespace form_test {
namespace {

struct RowCase {
  std::vector<std::u16string> cells;  // columns 0 to 3 of row 1
  std::u16string spoken;
};

class ResultAnnouncementTest : public testing::TestWithParam<RowCase> {};

TEST_P(ResultAnnouncementTest, SpeaksEachRecordedTextWithItsUnit) {
  controls::ModelStringGrid grid(std::make_unique<controls::ChunkedCellStorage>(), 5, 2, 75);
  for (int col = 0; col < 4; ++col) {
    grid.SetCell(col, 1, GetParam().cells[col]);
  }
  grid.SetCell(4, 1, u"never part of a result");
  EXPECT_EQ(rtl::ToUtf8(form::ResultAnnouncement(grid, 1)), rtl::ToUtf8(GetParam().spoken));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultAnnouncementTest,
    testing::Values(
        RowCase{{u"12", u"36", u"4", u"3"}, u"12 volts, 36 watts, 4 ohms, 3 amperes"},
        // The singular for a plain one only: "1.0" and "-1" are spoken in the plural.
        RowCase{{u"1", u"1", u"1", u"1"}, u"1 volt, 1 watt, 1 ohm, 1 ampere"},
        RowCase{{u"1.0", u"-1", u"01", u"1E1"}, u"1.0 volts, -1 watts, 01 ohms, 1E1 amperes"},
        // Given texts as the user left them, derived ones as written: the program's own text.
        RowCase{{u"5.", u"10", u"2.5", u"2"}, u"5. volts, 10 watts, 2.5 ohms, 2 amperes"},
        RowCase{{u"2,5", u"6,25", u"1", u"2,5"}, u"2,5 volts, 6,25 watts, 1 ohm, 2,5 amperes"},
        RowCase{{u"1", u"1E16", u"1E-16", u"10000000000000000"},
                u"1 volt, 1E16 watts, 1E-16 ohms, 10000000000000000 amperes"},
        RowCase{{u" 12 ", u"Ω", u"", u"3"}, u" 12  volts, Ω watts, 3 amperes"},
        RowCase{{u"", u"", u"", u""}, u""}));

// Records each announcement with the state of the window at that moment.
class RecordingAnnouncer final : public form::Announcer {
 public:
  struct Announced {
    std::u16string text;
    controls::Control* focus;
    std::u16string voltText;
    bool copyEnabled;
  };

  void Announce(const std::u16string& text) override {
    announced.push_back({text, controls->ActiveControl(), controls->VoltEdt().Text(),
                         controls->CopyBtn().Enabled()});
  }

  controls::ModelFormControls* controls = nullptr;
  std::vector<Announced> announced;
};

// A base of its own, so the announcer is built before the fixture's window and gone after it.
struct WithRecordingAnnouncer {
  RecordingAnnouncer announcer;
};

// A window as the Qt front end builds it, with an announcer.
class AnnouncingWindowTest : protected WithRecordingAnnouncer, public FormTest {
 protected:
  AnnouncingWindowTest() {
    Reopen(&announcer);
    announcer.controls = &Controls();
  }

  std::vector<std::u16string> Announced() const {
    std::vector<std::u16string> texts;
    for (const auto& a : announcer.announced) {
      texts.push_back(a.text);
    }
    return texts;
  }
};

TEST_F(AnnouncingWindowTest, AResultIsAnnouncedOnceTheCycleHasEnded) {
  TypeAndCalculate({u"12", u"", u"4", u""});
  ASSERT_EQ(announcer.announced.size(), 1u);
  const auto& said = announcer.announced[0];
  EXPECT_EQ(rtl::ToUtf8(said.text), "12 volts, 36 watts, 4 ohms, 3 amperes");
  // Where a screen reader hears it: the emptied voltage field with the focus, the cycle done.
  EXPECT_EQ(said.focus, &Volt());
  EXPECT_EQ(said.voltText, u"");
  EXPECT_TRUE(said.copyEnabled);
}

TEST_F(AnnouncingWindowTest, EveryResultIsAnnouncedEvenWhenItRepeatsTheLastOne) {
  TypeAndCalculate({u"12", u"", u"4", u""});
  TypeAndCalculate({u"5.", u"", u"", u"2"});
  TypeAndCalculate({u"5.", u"", u"", u"2"});
  EXPECT_EQ(Announced(), (std::vector<std::u16string>{u"12 volts, 36 watts, 4 ohms, 3 amperes",
                                                      u"5. volts, 10 watts, 2.5 ohms, 2 amperes",
                                                      u"5. volts, 10 watts, 2.5 ohms, 2 amperes"}));
}

// A cycle that fails records nothing, so it has nothing to announce; the error box speaks.
TEST_F(AnnouncingWindowTest, AFailedCycleAnnouncesNothing) {
  struct Failure {
    std::u16string texts[4];
  };
  for (const Failure& failure : {Failure{{u".", u"", u"4", u""}},   // not a number
                                 Failure{{u"5", u"", u"0", u""}},   // no field written
                                 Failure{{u"0", u"5", u"", u""}}})  // one field written
  {
    SCOPED_TRACE(rtl::ToUtf8(failure.texts[0] + u"|" + failure.texts[1] + u"|" + failure.texts[2]));
    TypeAndCalculate(failure.texts);
    EXPECT_FALSE(Dialogs().shown.empty());
    for (int i = 0; i < 4; ++i) {
      Edit(i).SetText(u"");
    }
    Dialogs().shown.clear();
  }
  EXPECT_TRUE(announcer.announced.empty());
  EXPECT_EQ(Peer().LinesInResultGrid(), 0);
}

}  // namespace
}  // namespace form_test
