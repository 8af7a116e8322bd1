#pragma once
// The window rules every backend must obey, checked against the form definition. A backend's
// test links kestrin_conformance whole and instantiates the suites it can run:
//
//   namespace conformance {
//   const WindowBackend kQtWindow{"Qt", [] { return std::make_unique<QtWindowDriver>(); }};
//   INSTANTIATE_TEST_SUITE_P(Qt, WindowConformance, testing::Values(kQtWindow), WindowName);
//   }
//
// WindowConformance: rectangles at 96 DPI, captions, accessible names, enabled flags, tab order,
// the focus at the first activation and a focused field's across reactivation and a box.
// WindowFocusConformance: a focus resting on the window itself stays there when the window is
// reactivated or a box closes. GridViewConformance: the newest row stays in view.
// WindowDpiConformance: the layout after 96 -> 120 -> 144 -> 96 DPI.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "conformance/WindowDriver.h"

namespace conformance {

class WindowConformance : public testing::TestWithParam<WindowBackend> {
 protected:
  void SetUp() override { driver_ = GetParam().create(); }
  WindowDriver& Driver() { return *driver_; }

 private:
  std::unique_ptr<WindowDriver> driver_;
};

class WindowFocusConformance : public WindowConformance {};
class GridViewConformance : public WindowConformance {};
class WindowDpiConformance : public WindowConformance {};

std::string WindowName(const testing::TestParamInfo<WindowBackend>& info);
void PrintTo(const WindowBackend& backend, std::ostream* os);

}  // namespace conformance
