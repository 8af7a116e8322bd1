// The window on a screen of 144 DPI. Runs in its own process with QT_SCALE_FACTOR=1.5 (see
// CMakeLists.txt); elsewhere it fails, and test_ui leaves it out.

#include <QHeaderView>
#include <QTableView>
#include <cmath>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

// Checks the window's size, place, font and grid columns in device pixels at a scale of 1.5. SetUp
// refuses any other scale before Start(), and GoogleTest then skips the test body. Otherwise it
// reads the window's ratio, which Device() uses to turn logical lengths into rounded device
// pixels.
class ScaledWindowTest : public KestrinFixture {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QStringLiteral("1.5")) {
      FAIL() << "needs QT_SCALE_FACTOR=1.5";
    }
    Start();
    ratio_ = Window().devicePixelRatioF();
  }

  int Device(int logical) const { return static_cast<int>(std::lround(logical * ratio_)); }

  double ratio_ = 1.0;
};

TEST_F(ScaledWindowTest, TheLayoutScalesButTheWindowOpensAtItsDesignedPlace) {
  ASSERT_DOUBLE_EQ(ratio_, 1.5);
  EXPECT_EQ(Device(Window().width()), 714);
  EXPECT_EQ(Device(Window().height()), 843);
  EXPECT_EQ(Window().grab().size(), QSize(714, 843));
  // A logical x of 367 gives 550.5, which lround takes to 551.
  EXPECT_EQ(Device(Window().frameGeometry().x()), 551);
  EXPECT_EQ(Device(Window().frameGeometry().y()), 312);
  EXPECT_EQ(Device(Window().font().pixelSize()), 18);
  EXPECT_EQ(Device(Form().GroupBox1->y()), 288);
}

TEST_F(ScaledWindowTest, ColumnWidthsSetAtStartAreDevicePixelsTheDefaultWidthScales) {
  const controls::StringGrid& grid = Window().ResultGrid();
  const QHeaderView& header = *Form().ResultGrid->horizontalHeader();
  EXPECT_EQ(grid.DefaultColWidth(), 113);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(grid.ColWidth(col), 100);
    // Sections are whole logical pixels, so a width may miss by half of one, 0.75 device pixels
    // here: 100 becomes 67 logical, which is 100.5.
    EXPECT_NEAR(header.sectionSize(col) * ratio_, 100, ratio_ / 2);
  }
  EXPECT_EQ(grid.ColWidth(4), 113);
  EXPECT_NEAR(header.sectionSize(4) * ratio_, 113, ratio_ / 2);
  EXPECT_EQ(Device(Form().ResultGrid->verticalHeader()->defaultSectionSize()), 36);
}

}  // namespace
}  // namespace ui_test
