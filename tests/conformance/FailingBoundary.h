#pragma once
// The event boundary of a driver whose handlers raise nothing: anything that escapes one is a
// fault of the test, reported as a failure instead of an error box.

#include <functional>

#include "controls/EventBoundary.h"

namespace conformance {

class FailingBoundary final : public controls::EventBoundary {
 public:
  void Dispatch(const std::function<void()>& action) override;
};

}  // namespace conformance
