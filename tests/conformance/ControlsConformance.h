#pragma once
// The control rules every backend must obey, written once. A backend's test links
// kestrin_conformance whole ("$<LINK_LIBRARY:WHOLE_ARCHIVE,kestrin_conformance>") and
// instantiates both suites inside namespace conformance:
//
//   namespace conformance {
//   const Backend kQt{"Qt", [] { return std::make_unique<QtDriver>(); }};
//   INSTANTIATE_TEST_SUITE_P(Qt, ControlsConformance, testing::Values(kQt), BackendName);
//   INSTANTIATE_TEST_SUITE_P(Qt, GridConformance, testing::Values(kQt), BackendName);
//   }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conformance/ControlsDriver.h"

namespace conformance {

class ControlsConformance : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;

  controls::FormControls& Form() { return driver_->Controls(); }
  ControlsDriver& Driver() { return *driver_; }

  // Counts OnChange of the field and records the text the handler saw.
  void RecordChanges(controls::Edit& edit);
  int changes_ = 0;
  std::vector<std::u16string> seen_;

 private:
  std::unique_ptr<ControlsDriver> driver_;
};

// Grid rules, separate so that a backend can run them on any grid it offers.
class GridConformance : public ControlsConformance {};

std::string BackendName(const testing::TestParamInfo<Backend>& info);
void PrintTo(const Backend& backend, std::ostream* os);

}  // namespace conformance
