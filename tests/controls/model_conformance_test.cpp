#include "conformance/ControlsConformance.h"
#include "controls/ModelDriver.h"

namespace conformance {
namespace {

const Backend kModel{"Model", [] { return std::make_unique<model_test::ModelDriver>(); }};

INSTANTIATE_TEST_SUITE_P(Model, ControlsConformance, testing::Values(kModel), BackendName);
INSTANTIATE_TEST_SUITE_P(Model, GridConformance, testing::Values(kModel), BackendName);

}  // namespace
}  // namespace conformance
