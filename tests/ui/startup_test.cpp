// Start-up helpers: where the window goes, what a key types.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <cmath>

#include "qt/KeyMap.h"
#include "qt/Startup.h"
#include "qt/WindowPlacement.h"

namespace ui_test {
namespace {

TEST(WindowPlacementTest, TheLogicalPositionLandsOnTheDesignedDevicePixels) {
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    // Dividing by the ratio rarely gives a whole number, so the check maps the result back to
    // device pixels and compares there.
    const QPoint logical = qtui::LogicalPositionFor({551, 312}, ratio);
    // Qt maps a logical position to device pixels by rounding its product with the ratio.
    const auto device = [ratio](int value) { return std::lround(value * ratio); };
    // Exact wherever some logical position maps there; otherwise off by less than the ratio.
    EXPECT_LE(std::abs(device(logical.x()) - 551), std::lround(ratio / 2));
    // lround takes halves away from zero, so the allowance is 1 pixel for ratios 1.0 to 2.0 and 2
    // pixels for 3.0, where 1.5 rounds up.
    EXPECT_LE(std::abs(device(logical.y()) - 312), std::lround(ratio / 2));
  }
  // The loop would let ratio 1.0 be one pixel off; here it must be exact.
  EXPECT_EQ(qtui::LogicalPositionFor({551, 312}, 1.0), QPoint(551, 312));
  // 551 / 1.5 is 367.33, taken as 367, which maps back to 550.5 and rounds to 551; 312 / 1.5 is
  // exactly 208.
  EXPECT_EQ(qtui::LogicalPositionFor({551, 312}, 1.5), QPoint(367, 208));
  EXPECT_EQ(qtui::LogicalPositionFor({551, 312}, 0.0), QPoint(551, 312));  // no ratio: as is
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  // UTF-16 code units, so U+1F600 is expected as the pair D83D DE00; empty means the key types
  // nothing.
  std::u16string typed;
};

TEST(KeyMapTest, TextProducingKeysTypeTheirCodeUnitsOthersTypeNothing) {
  // Tab, Shift+Tab and Delete carry a text in their events and must still type nothing, while
  // backspace, enter and Ctrl+V pass their control characters on. Copying the event's text is
  // therefore not enough.
  const KeyCase cases[] = {
      {"digit", Qt::Key_5, Qt::NoModifier, "5", u"5"},
      {"letter", Qt::Key_A, Qt::NoModifier, "a", u"a"},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", u"\b"},
      {"enter", Qt::Key_Return, Qt::NoModifier, "\r", u"\r"},
      {"ctrl+v", Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)), u"\x16"},
      {"outside the 16-bit range", Qt::Key_unknown, Qt::NoModifier,
       QString::fromUcs4(U"\U0001F600"), u"\U0001F600"},
      {"tab moves the focus", Qt::Key_Tab, Qt::NoModifier, "\t", u""},
      {"shift+tab moves it back", Qt::Key_Backtab, Qt::ShiftModifier, "\t", u""},
      {"delete edits", Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)), u""},
      {"arrow", Qt::Key_Left, Qt::NoModifier, "", u""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(qtui::MeaningOfKey(event).typed, c.typed);
  }
}

TEST(ApplicationErrorTest, TheReportNamesClassModuleAndAddressThenTheMessage) {
  const std::runtime_error foreign("disk full");
  const QStringList lines =
      qtui::ApplicationErrorText(foreign, QStringLiteral("Kestrin")).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  // The address differs between builds and runs, so only the text before it and the closing full
  // stop are compared.
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Exception Exception in module Kestrin at ")));
  EXPECT_TRUE(lines[0].endsWith(QLatin1Char('.')));
  // The message came without a full stop and gains one.
  EXPECT_EQ(lines[1], QStringLiteral("disk full."));
}

}  // namespace
}  // namespace ui_test
