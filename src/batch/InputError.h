#pragma once
// Why an input could not be read, in words a user knows, where the system's own words would be
// about handles or functions.

#include <system_error>

namespace batch {

enum class InputError {
  kNotOpen = 1,  // the program was started without that input
  kNotReadable,  // open, but not for reading (an output handle, a device that only writes)
};

const std::error_category& InputErrorCategory();

inline std::error_code MakeInputError(InputError error) {
  return {static_cast<int>(error), InputErrorCategory()};
}

}  // namespace batch
