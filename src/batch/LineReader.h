#pragma once
// Splits a byte source into lines at LF, with a bounded buffer so that memory stays flat.

#include <cstddef>
#include <memory>
#include <string_view>

#include "batch/ByteSource.h"

namespace batch {

struct Line {
  // Without the LF; valid until the next call of Next. The limit counts the bytes before a
  // final CR, so a line that fits with LF also fits with CR LF.
  std::string_view bytes;
  bool tooLong = false;  // the line exceeded the limit and was skipped; bytes is empty
};

class LineReader {
 public:
  static constexpr std::size_t kDefaultMaxLine = std::size_t{1} << 20;

  explicit LineReader(ByteSource& source, std::size_t maxLine = kDefaultMaxLine);

  // The next line, false at the end of input. A last line without LF still counts; an input
  // that ends with LF has no empty line after it.
  bool Next(Line& line);

  // True when Next would not wait for the source: a line is buffered or the source is ready.
  bool InputReady();

 private:
  // Reads once more into the buffer; false at the end of input.
  bool Fill();
  // Whether a line of length bytes at start, without its LF, is over the limit.
  bool Exceeds(const char* start, std::size_t length) const;

  ByteSource& source_;
  std::size_t maxLine_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;  // not value-initialised: only pages that are read into count
  std::size_t begin_ = 0;           // first unconsumed byte
  std::size_t end_ = 0;             // one past the last buffered byte
  std::size_t scanned_ = 0;         // bytes after begin_ already known to hold no LF
  bool atEnd_ = false;
};

}  // namespace batch
