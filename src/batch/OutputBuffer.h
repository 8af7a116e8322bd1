#pragma once
// Collects output bytes and hands them to a C stream in large writes.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace batch {

class OutputBuffer {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{64} << 10;

  explicit OutputBuffer(std::FILE* stream, std::size_t limit = kDefaultLimit);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Writes out once the limit is reached.
  void Append(std::string_view bytes);
  // UTF-16 text as UTF-8.
  void Append(std::u16string_view text);

  // Hands everything to the stream and flushes it.
  void Flush();

  // True once a write has failed; what is appended after that is dropped.
  bool Failed() const { return error_ != 0; }
  // The errno of the first failed write.
  int Error() const { return error_; }

 private:
  void FlushIfFull();

  std::FILE* stream_;
  std::size_t limit_;
  std::string pending_;
  int error_ = 0;
};

}  // namespace batch
