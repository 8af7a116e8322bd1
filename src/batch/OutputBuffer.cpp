/*
 * Gathers output in one string and passes it to WriteToStream when it reaches the limit, on Flush
 * and on destruction. The first error sticks: later flushes only empty the string, so it stays
 * bounded.
 */
#include "batch/OutputBuffer.h"

#include "batch/StreamWrite.h"
#include "core/Utf.h"

namespace batch {

OutputBuffer::OutputBuffer(std::FILE* stream, std::size_t limit) : stream_(stream), limit_(limit) {
  pending_.reserve(limit + 256);
}

OutputBuffer::~OutputBuffer() {
  Flush();
}

void OutputBuffer::Append(std::string_view bytes) {
  pending_.append(bytes);
  FlushIfFull();
}

void OutputBuffer::Append(std::u16string_view text) {
  const std::size_t start = pending_.size();
  pending_.resize(start + text.size());
  char* out = pending_.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x80) {
      // Not ASCII: leave the rest to the full encoder.
      pending_.resize(start + i);
      pending_ += rtl::ToUtf8(text.substr(i));
      break;
    }
    out[i] = static_cast<char>(text[i]);
  }
  FlushIfFull();
}

void OutputBuffer::FlushIfFull() {
  if (pending_.size() >= limit_) {
    Flush();
  }
}

void OutputBuffer::Flush() {
  if (error_ == 0) {
    error_ = WriteToStream(stream_, pending_);
  }
  pending_.clear();
}

}  // namespace batch
