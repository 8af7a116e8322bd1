#pragma once
// The message boxes of a window nobody looks at: the error a handler showed is kept for the
// caller to report, the confirmation of an export is dropped.

#include <optional>
#include <string>
#include <utility>

#include "form/MessageDialogs.h"

namespace batch {

class ErrorCatcher final : public form::MessageDialogs {
 public:
  void ShowMessagePos(const std::u16string&, int, int) override {}
  void ShowError(const std::u16string& text) override {
    if (!error_) {
      error_ = text;
    }
  }

  // The first error shown since the last Take, and forgets it.
  std::optional<std::u16string> Take() { return std::exchange(error_, std::nullopt); }

 private:
  std::optional<std::u16string> error_;
};

}  // namespace batch
