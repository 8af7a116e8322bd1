/*
 * Runs the shared conformance suites against the model. Each backend pairs a name with a factory
 * that makes a driver: kModel serves the control and grid suites, kModelWindow the window, focus
 * and DPI suites. The suites' rules come from the included headers; only the choice of backend is
 * made here.
 */
#include "conformance/ControlsConformance.h"
#include "conformance/WindowConformance.h"
#include "controls/ModelDriver.h"
#include "controls/ModelWindowDriver.h"

namespace conformance {
namespace {

const Backend kModel{"Model", [] { return std::make_unique<model_test::ModelDriver>(); }};
const WindowBackend kModelWindow{"Model",
                                 [] { return std::make_unique<model_test::ModelWindowDriver>(); }};

INSTANTIATE_TEST_SUITE_P(Model, ControlsConformance, testing::Values(kModel), BackendName);
INSTANTIATE_TEST_SUITE_P(Model, GridConformance, testing::Values(kModel), BackendName);
INSTANTIATE_TEST_SUITE_P(Model, WindowConformance, testing::Values(kModelWindow), WindowName);
INSTANTIATE_TEST_SUITE_P(Model, WindowFocusConformance, testing::Values(kModelWindow), WindowName);
// The model keeps no view of the grid, so GridViewConformance is not for it.
INSTANTIATE_TEST_SUITE_P(Model, WindowDpiConformance, testing::Values(kModelWindow), WindowName);

}  // namespace
}  // namespace conformance
