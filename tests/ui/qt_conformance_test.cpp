// The control rules every backend obeys, run against the real widgets.

#include "conformance/ControlsConformance.h"
#include "ui/QtDriver.h"

namespace conformance {
namespace {

const Backend kQtWidgets{"QtWidgets", [] { return std::make_unique<ui_test::QtDriver>(); }};

INSTANTIATE_TEST_SUITE_P(QtWidgets, ControlsConformance, testing::Values(kQtWidgets), BackendName);
INSTANTIATE_TEST_SUITE_P(QtWidgets, GridConformance, testing::Values(kQtWidgets), BackendName);

}  // namespace
}  // namespace conformance
