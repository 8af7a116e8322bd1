// The control and window rules every backend obeys, run against the real widgets.

#include "conformance/ControlsConformance.h"
#include "conformance/WindowConformance.h"
#include "qt/QtDriver.h"
#include "qt/QtWindowDriver.h"

namespace conformance {
namespace {

const Backend kQtWidgets{"QtWidgets", [] { return std::make_unique<ui_test::QtDriver>(); }};
const WindowBackend kQtWindow{"QtWidgets",
                              [] { return std::make_unique<ui_test::QtWindowDriver>(); }};

INSTANTIATE_TEST_SUITE_P(QtWidgets, ControlsConformance, testing::Values(kQtWidgets), BackendName);
INSTANTIATE_TEST_SUITE_P(QtWidgets, GridConformance, testing::Values(kQtWidgets), BackendName);
INSTANTIATE_TEST_SUITE_P(QtWidgets, WindowConformance, testing::Values(kQtWindow), WindowName);
INSTANTIATE_TEST_SUITE_P(QtWidgets, WindowFocusConformance, testing::Values(kQtWindow), WindowName);
INSTANTIATE_TEST_SUITE_P(QtWidgets, GridViewConformance, testing::Values(kQtWindow), WindowName);
// Not WindowDpiConformance: Qt lays the window out in logical pixels and scales them by the
// screen's device pixel ratio itself, fixed for the process (test_ui_scaled runs the window at
// 144 DPI).

}  // namespace
}  // namespace conformance
