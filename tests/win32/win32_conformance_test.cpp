// The control rules every backend obeys, run against the native controls.

#include "conformance/ControlsConformance.h"
#include "win32/Win32Driver.h"

namespace conformance {
namespace {

const Backend kWin32{"Win32", [] { return std::make_unique<win32_test::Win32Driver>(); }};

INSTANTIATE_TEST_SUITE_P(Win32, ControlsConformance, testing::Values(kWin32), BackendName);
INSTANTIATE_TEST_SUITE_P(Win32, GridConformance, testing::Values(kWin32), BackendName);

}  // namespace
}  // namespace conformance
