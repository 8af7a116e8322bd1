// Start-up helpers: where the window goes, what an error that stops the start-up reports.

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/Exceptions.h"
#include "qt/Startup.h"
#include "qt/WindowPlacement.h"

namespace ui_test {
namespace {

TEST(WindowPlacementTest, TheLogicalPositionLandsOnTheDesignedDevicePixels) {
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    const QPoint logical = qtui::LogicalPositionFor({551, 312}, ratio);
    // Qt maps a logical position to device pixels by rounding its product with the ratio.
    const auto device = [ratio](int value) { return std::lround(value * ratio); };
    // Exact wherever some logical position maps there; otherwise off by less than the ratio.
    EXPECT_LE(std::abs(device(logical.x()) - 551), std::lround(ratio / 2));
    EXPECT_LE(std::abs(device(logical.y()) - 312), std::lround(ratio / 2));
  }
  EXPECT_EQ(qtui::LogicalPositionFor({551, 312}, 1.0), QPoint(551, 312));
  EXPECT_EQ(qtui::LogicalPositionFor({551, 312}, 1.5), QPoint(367, 208));
  EXPECT_EQ(qtui::LogicalPositionFor({551, 312}, 0.0), QPoint(551, 312));  // no ratio: as is
}

struct ErrorCase {
  const char* name;
  std::function<void()> raise;
  QString className;
  QString message;
};

TEST(ApplicationErrorTest, TheReportNamesClassModuleAndAddressThenTheMessage) {
  const ErrorCase cases[] = {
      {"one of our own errors, by its class",
       [] { throw rtl::EStyleEngineException(u"Unable to load styles: Dark, Light"); },
       "EStyleEngineException", "Unable to load styles: Dark, Light."},
      {"its message keeps a full stop it has",
       [] { throw rtl::EResNotFound(u"Resource Dark not found."); }, "EResNotFound",
       "Resource Dark not found."},
      {"a foreign error, by the base class", [] { throw std::runtime_error("disk full"); },
       "Exception", "disk full."},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.raise();
      FAIL() << "nothing was thrown";
    } catch (const std::exception& error) {
      const QStringList lines =
          qtui::ApplicationErrorText(error, QStringLiteral("Kestrin")).split(QLatin1Char('\n'));
      ASSERT_EQ(lines.size(), 2);
      EXPECT_TRUE(lines[0].startsWith(
          QStringLiteral("Exception %1 in module Kestrin at ").arg(c.className)))
          << lines[0].toStdString();
      EXPECT_TRUE(lines[0].endsWith(QLatin1Char('.')));
      EXPECT_EQ(lines[1], c.message);
    }
  }
}

}  // namespace
}  // namespace ui_test
