// The control and window rules every backend obeys, run against the native controls.

#include "conformance/ControlsConformance.h"
#include "conformance/WindowConformance.h"
#include "win32/Win32Driver.h"
#include "win32/Win32WindowDriver.h"

namespace conformance {
namespace {

// Holds a factory rather than a driver, so each call builds a fresh driver and hands its ownership
// to the caller.
const Backend kWin32{"Win32", [] { return std::make_unique<win32_test::Win32Driver>(); }};
const WindowBackend kWin32Window{"Win32",
                                 [] { return std::make_unique<win32_test::Win32WindowDriver>(); }};

// The prefix can repeat in each instantiation because the suite name follows it, as in
// Win32/ControlsConformance and Win32/GridConformance.
INSTANTIATE_TEST_SUITE_P(Win32, ControlsConformance, testing::Values(kWin32), BackendName);
INSTANTIATE_TEST_SUITE_P(Win32, GridConformance, testing::Values(kWin32), BackendName);
INSTANTIATE_TEST_SUITE_P(Win32, WindowConformance, testing::Values(kWin32Window), WindowName);
INSTANTIATE_TEST_SUITE_P(Win32, WindowDpiConformance, testing::Values(kWin32Window), WindowName);
INSTANTIATE_TEST_SUITE_P(Win32, WindowFocusConformance, testing::Values(kWin32Window), WindowName);
// This grid suite takes the window backend, so it pairs with WindowName, unlike GridConformance
// above.
INSTANTIATE_TEST_SUITE_P(Win32, GridViewConformance, testing::Values(kWin32Window), WindowName);

}  // namespace
}  // namespace conformance
