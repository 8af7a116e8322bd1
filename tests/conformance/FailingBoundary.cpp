/*
 * Runs each action synchronously and turns an escaping std::exception into a non-fatal failure, so
 * the test continues.
 */
#include "conformance/FailingBoundary.h"

#include <gtest/gtest.h>

#include <exception>

namespace conformance {

void FailingBoundary::Dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "a handler raised: " << e.what();
  }
}

}  // namespace conformance
