// The form's layout table and its scaling from 96 DPI.

#include <gtest/gtest.h>

#include "controls/FormLayout.h"

namespace {

using controls::LayoutRect;

// A length and the two DPI values it is scaled between, with the result that value * to / from
// must round to.
struct LengthCase {
  int value;
  int to;
  int from;
  int scaled;
};

TEST(FormLayout, LengthsRoundToTheNearestPixelHalvesAwayFromZero) {
  const LengthCase cases[] = {
      {75, 144, 96, 113},                       // 112.5
      {19, 144, 96, 29},                        // 28.5
      {12, 120, 96, 15},                        // exact
      {23, 120, 96, 29},                        // 28.75
      {-19, 144, 96, -29},                      // -28.5: away from zero
      {-5, 120, 96, -6},                        // -6.25
      {0, 192, 96, 0},     {100, 96, 144, 67},  // 66.67, scaling back down
      {1, 3, 2, 2},                             // 1.5
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " * " << c.to << " / " << c.from);
    EXPECT_EQ(controls::ScaleLength(c.value, c.to, c.from), c.scaled);
  }
}

// Edges are rounded, not widths: the voltage field's left 19 becomes 28.5, so 29, and its right
// 140 becomes 210, which leaves 181.
TEST(FormLayout, RectanglesScaleByTheirEdgesSoNeighboursStayNeighbours) {
  // At 144 DPI the voltage field spans x = 29 to 210: width 181, not 121 * 1.5 rounded (182).
  EXPECT_EQ(controls::ScaleRect(controls::kVoltEdt, 144, 96), (LayoutRect{29, 24, 181, 35}));
  EXPECT_EQ(controls::ScaleRect(controls::kVoltEdt, 96, 96), controls::kVoltEdt);
  const LayoutRect a{10, 0, 11, 5};
  const LayoutRect b{21, 0, 11, 5};  // starts where a ends
  // Both sides are 21 * 120 / 96 = 26.25, so 26, and no gap or overlap appears between the two.
  EXPECT_EQ(controls::ScaleRect(a, 120, 96).Right(), controls::ScaleRect(b, 120, 96).left);
}

TEST(FormLayout, TheGridAndTheCopyButtonAreCentredInTheGroupBox) {
  const LayoutRect group = controls::kGroupBox1;
  for (const LayoutRect& child : {controls::kResultGrid, controls::kCopyBtn}) {
    // Children are placed relative to the group box, so equal left and right margins mean centred.
    EXPECT_EQ(child.left, group.width - child.Right());
  }
  // Adding the group box's offset turns a child's position into one in the window's client area.
  EXPECT_EQ(group.left + controls::kResultGrid.left, 32);
  EXPECT_EQ(group.top + controls::kCopyBtn.top, 511);
}

}  // namespace
