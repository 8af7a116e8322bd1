#include "conformance/WindowConformance.h"

#include <array>
#include <string>
#include <vector>

namespace conformance {

// A backend instantiates only the suites it can run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowFocusConformance);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GridViewConformance);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowDpiConformance);

using controls::ControlKind;
using controls::kForm1;
using controls::LayoutRect;

std::string WindowName(const testing::TestParamInfo<WindowBackend>& info) {
  return info.param.name;
}

void PrintTo(const WindowBackend& backend, std::ostream* os) {
  *os << backend.name;
}

namespace {

std::string Name(const controls::ControlDefinition& control) {
  return std::string(control.name);
}

}  // namespace

TEST_P(WindowConformance, ControlsStandWhereTheDefinitionPutsThemAt96Dpi) {
  for (const controls::ControlDefinition& control : kForm1.controls) {
    SCOPED_TRACE(Name(control));
    const LayoutRect shown = Driver().Rect(control.id);
    if (control.kind == ControlKind::Label) {
      // A label fits its caption in the toolkit's font; its left and top edges stay.
      EXPECT_EQ(shown.left, control.rect.left);
      EXPECT_EQ(shown.top, control.rect.top);
      EXPECT_GT(shown.width, 0);
    } else {
      EXPECT_EQ(shown, control.rect);
    }
  }
}

TEST_P(WindowConformance, CaptionsAndAccessibleNamesAreTheDefinitions) {
  EXPECT_EQ(Driver().WindowCaption(), kForm1.window.caption);
  for (const controls::ControlDefinition& control : kForm1.controls) {
    SCOPED_TRACE(Name(control));
    switch (control.kind) {
      case ControlKind::Label:
      case ControlKind::Button:
      case ControlKind::GroupBox:
        EXPECT_EQ(Driver().Caption(control.id), control.caption);
        break;
      case ControlKind::Edit:
      case ControlKind::StringGrid:
        EXPECT_EQ(Driver().AccessibleName(control.id), control.accessibleName);
        break;
    }
  }
}

TEST_P(WindowConformance, ControlsStartEnabledAsTheDefinitionSays) {
  for (const controls::ControlDefinition& control : kForm1.controls) {
    SCOPED_TRACE(Name(control));
    EXPECT_EQ(Driver().Enabled(control.id), control.enabled);
  }
}

TEST_P(WindowConformance, TabVisitsTheControlsInTheDefinitionsTabOrder) {
  EXPECT_EQ(Driver().TabChain(), controls::TabSequence(kForm1));
}

TEST_P(WindowConformance, TheFirstActivationFocusesTheFirstControlInTabOrder) {
  EXPECT_EQ(Driver().Controls().ActiveControl(), nullptr);
  Driver().Activate();
  EXPECT_EQ(Driver().Controls().ActiveControl(), &Driver().Controls().VoltEdt());
}

// The focus rests on the window itself once the focused field is disabled; neither the user's
// return to the window nor a closing box may move it into a field, where typing would land.
TEST_P(WindowFocusConformance, TheFocusOnTheWindowStaysThereOnReactivation) {
  Driver().Activate();
  Driver().Controls().VoltEdt().SetEnabled(false);
  ASSERT_EQ(Driver().Controls().ActiveControl(), nullptr);
  Driver().DeactivateAndReactivate();
  EXPECT_EQ(Driver().Controls().ActiveControl(), nullptr);
}

TEST_P(WindowFocusConformance, TheFocusOnTheWindowStaysThereWhenABoxCloses) {
  Driver().Activate();
  Driver().Controls().VoltEdt().SetEnabled(false);
  ASSERT_EQ(Driver().Controls().ActiveControl(), nullptr);
  Driver().ShowAndCloseBox();
  EXPECT_EQ(Driver().Controls().ActiveControl(), nullptr);
}

TEST_P(WindowConformance, AFocusedFieldKeepsTheFocusOnReactivationAndAfterABox) {
  Driver().Activate();
  Driver().Controls().OhmEdt().SetFocus();
  Driver().DeactivateAndReactivate();
  EXPECT_EQ(Driver().Controls().ActiveControl(), &Driver().Controls().OhmEdt());
  Driver().ShowAndCloseBox();
  EXPECT_EQ(Driver().Controls().ActiveControl(), &Driver().Controls().OhmEdt());
}

TEST_P(GridViewConformance, TheNewestRowIsInViewAsRowsAreAppended) {
  controls::StringGrid& grid = Driver().Controls().ResultGrid();
  // As the window's set-up leaves it: a title row and nine empty rows.
  grid.SetRowCount(10);
  EXPECT_TRUE(Driver().RowInView(0));
  // Thirty results, each recorded the way a calculation records it: the rows up to it, then its
  // cells. Far more than the grid shows at once.
  for (int row = 1; row <= 30; ++row) {
    SCOPED_TRACE(row);
    grid.SetRowCount(row + 1);
    grid.SetCell(0, row, u"1");
    ASSERT_TRUE(Driver().RowInView(row));
  }
}

namespace {

struct DpiStep {
  int dpi;
  int clientWidth;
  int clientHeight;
  int fontHeight;
  int defaultColWidth;
  int rowHeight;
  // In definition order; labels are checked by their left and top edges only.
  std::array<LayoutRect, controls::kControlCount> rects;
};

// Each step scales the values in force by new DPI / old DPI, edges rounded half away from zero.
// Through 120 DPI, 144 DPI gives a client height of 844 (not the 843 of 562 * 1.5), and back at
// 96 DPI the client height is 563 and the group box 363 high: the round trip does not restore
// every length.
const DpiStep kSteps[] = {
    {120,
     595,
     703,
     15,
     94,
     30,
     {{{214, 24, 31, 19},
       {214, 74, 37, 19},
       {214, 124, 40, 19},
       {214, 174, 59, 19},
       {24, 20, 151, 29},
       {24, 70, 151, 29},
       {24, 120, 151, 29},
       {24, 170, 151, 29},
       {324, 99, 121, 31},
       {10, 240, 551, 453},
       {30, 40, 491, 351},
       {195, 399, 161, 31}}}},
    {144,
     714,
     844,
     18,
     113,
     36,
     {{{257, 29, 37, 23},
       {257, 89, 44, 23},
       {257, 149, 48, 23},
       {257, 209, 71, 23},
       {29, 24, 181, 35},
       {29, 84, 181, 35},
       {29, 144, 181, 35},
       {29, 204, 181, 35},
       {389, 119, 145, 37},
       {12, 288, 661, 544},
       {36, 48, 589, 421},
       {234, 479, 193, 37}}}},
    {96,
     476,
     563,
     12,
     75,
     24,
     {{{171, 19, 25, 16},
       {171, 59, 30, 16},
       {171, 99, 32, 16},
       {171, 139, 48, 16},
       {19, 16, 121, 23},
       {19, 56, 121, 23},
       {19, 96, 121, 23},
       {19, 136, 121, 23},
       {259, 79, 97, 25},
       {8, 192, 441, 363},
       {24, 32, 393, 281},
       {156, 319, 129, 25}}}},
};

}  // namespace

TEST_P(WindowDpiConformance, EachChangeRescalesTheLayoutInForceByNewOverOld) {
  for (const DpiStep& step : kSteps) {
    SCOPED_TRACE(testing::Message() << step.dpi << " DPI");
    Driver().ChangeDpi(step.dpi);
    EXPECT_EQ(Driver().ClientWidth(), step.clientWidth);
    EXPECT_EQ(Driver().ClientHeight(), step.clientHeight);
    EXPECT_EQ(Driver().FontHeight(), step.fontHeight);
    EXPECT_EQ(Driver().DefaultColWidth(), step.defaultColWidth);
    EXPECT_EQ(Driver().RowHeight(), step.rowHeight);
    for (const controls::ControlDefinition& control : kForm1.controls) {
      SCOPED_TRACE(Name(control));
      const LayoutRect expected = step.rects.at(static_cast<std::size_t>(control.id));
      const LayoutRect shown = Driver().Rect(control.id);
      if (control.kind == ControlKind::Label) {
        EXPECT_EQ(shown.left, expected.left);
        EXPECT_EQ(shown.top, expected.top);
      } else {
        EXPECT_EQ(shown, expected);
      }
    }
  }
}

}  // namespace conformance
