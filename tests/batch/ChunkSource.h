#pragma once
// A byte source for tests: hands out fixed chunks, one per read, and says whether more is ready.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "batch/ByteSource.h"

namespace batch_test {

class ChunkSource : public batch::ByteSource {
 public:
  explicit ChunkSource(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

  std::size_t Read(char* data, std::size_t size) override {
    ++reads;
    if (next_ == chunks_.size()) {
      return 0;
    }
    std::string& chunk = chunks_[next_];
    const std::size_t n = std::min(size, chunk.size() - offset_);
    std::memcpy(data, chunk.data() + offset_, n);
    offset_ += n;
    if (offset_ == chunk.size()) {
      ++next_;
      offset_ = 0;
    }
    return n;
  }

  bool Ready() override {
    ++readyCalls;
    return ready;
  }

  bool ready = false;
  int reads = 0;
  int readyCalls = 0;

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
  std::size_t offset_ = 0;
};

}  // namespace batch_test
