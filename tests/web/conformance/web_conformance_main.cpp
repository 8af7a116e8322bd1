// The control rules of tests/conformance on the page's controls, run inside Chromium: the page
// (index.html) collects what the tests print and the result (conformance_test.py reads both).

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <memory>

#include "WebDriver.h"
#include "conformance/ControlsConformance.h"

namespace conformance {

const Backend kWebPage{"WebPage", [] { return std::make_unique<WebDriver>(); }};
INSTANTIATE_TEST_SUITE_P(WebPage, ControlsConformance, testing::Values(kWebPage), BackendName);
INSTANTIATE_TEST_SUITE_P(WebPage, GridConformance, testing::Values(kWebPage), BackendName);

}  // namespace conformance

// clang-format off
// NOLINTNEXTLINE: the body is JavaScript.
EM_JS(void, report_result, (int failed), { window.kestrinConformanceFailed = failed; });
// clang-format on

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  report_result(result);
  return result;
}
