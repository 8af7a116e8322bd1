// The control and window rules of tests/conformance on the page's controls, run inside the
// browser: the page (index.html) collects what the tests print and the exit status
// (conformance_test.py reads both).

#include "WebDriver.h"
#include "WebWindowDriver.h"
#include "conformance/ControlsConformance.h"
#include "conformance/WindowConformance.h"

namespace conformance {

const Backend kWebPage{"WebPage", [] { return std::make_unique<WebDriver>(); }};
const WindowBackend kWebWindow{"WebPage", [] { return std::make_unique<WebWindowDriver>(); }};
INSTANTIATE_TEST_SUITE_P(WebPage, ControlsConformance, testing::Values(kWebPage), BackendName);
INSTANTIATE_TEST_SUITE_P(WebPage, GridConformance, testing::Values(kWebPage), BackendName);
INSTANTIATE_TEST_SUITE_P(WebPage, WindowConformance, testing::Values(kWebWindow), WindowName);
INSTANTIATE_TEST_SUITE_P(WebPage, WindowFocusConformance, testing::Values(kWebWindow), WindowName);
INSTANTIATE_TEST_SUITE_P(WebPage, GridViewConformance, testing::Values(kWebWindow), WindowName);
// Not WindowDpiConformance: the page lays the window out in CSS pixels, which the browser maps
// to the screen's device pixels (and its zoom) itself.

}  // namespace conformance
