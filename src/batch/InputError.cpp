/*
 * Backs the InputError codes with an error category whose message is the wording shown to the
 * user.
 */
#include "batch/InputError.h"

#include <string>

namespace batch {
namespace {

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "kestrin-batch input"; }
  std::string message(int value) const override {
    switch (static_cast<InputError>(value)) {
      case InputError::kNotOpen:
        return "not open (no input was given)";
      case InputError::kNotReadable:
        return "not open for reading";
    }
    return "cannot be read";
  }
};

}  // namespace

const std::error_category& InputErrorCategory() {
  // Categories compare by address, so all codes must share this one object to be equal.
  static const Category category;
  return category;
}

}  // namespace batch
