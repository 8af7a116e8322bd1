#pragma once
// Where the batch front end's input bytes come from: standard input, a file, or a test's text.

#include <cstddef>

namespace batch {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Reads at most size bytes, blocking until at least one is there; 0 only at the end of input.
  // Raises std::system_error when the input cannot be read.
  virtual std::size_t Read(char* data, std::size_t size) = 0;

  // True when a Read would return at once (data or the end are there), so that output may wait.
  virtual bool Ready() = 0;
};

}  // namespace batch
