#include "batch/LineReader.h"

#include <cstring>

namespace batch {
namespace {

// One read asks for at most this much, so a buffer sized for the longest line is only touched
// as far as lines really reach.
constexpr std::size_t kChunk = std::size_t{64} << 10;

}  // namespace

bool LineReader::Exceeds(const char* start, std::size_t length) const {
  // The limit is on the content: a CR before the LF is the line's ending, not part of it.
  if (length <= maxLine_) {
    return false;
  }
  return length > maxLine_ + 1 || start[maxLine_] != '\r';
}

LineReader::LineReader(ByteSource& source, std::size_t maxLine)
    : source_(source),
      maxLine_(maxLine),
      capacity_(maxLine + kChunk),
      buffer_(new char[maxLine + kChunk]) {}

bool LineReader::Fill() {
  if (atEnd_) {
    return false;
  }
  if (begin_ > 0 && (end_ == begin_ || capacity_ - end_ < kChunk)) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  std::size_t room = capacity_ - end_;
  if (room > kChunk) {
    room = kChunk;
  }
  const std::size_t n = source_.Read(buffer_.get() + end_, room);
  if (n == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += n;
  return true;
}

bool LineReader::Next(Line& line) {
  line.tooLong = false;
  for (;;) {
    const char* start = buffer_.get() + begin_;
    const auto* lf =
        static_cast<const char*>(std::memchr(start + scanned_, '\n', end_ - begin_ - scanned_));
    if (lf != nullptr) {
      const auto length = static_cast<std::size_t>(lf - start);
      if (Exceeds(start, length)) {
        break;
      }
      line.bytes = std::string_view(start, length);
      begin_ += length + 1;
      scanned_ = 0;
      return true;
    }
    scanned_ = end_ - begin_;
    if (Exceeds(start, scanned_)) {
      break;
    }
    if (!Fill()) {
      if (begin_ == end_) {
        return false;
      }
      // Fill may have moved the line to the front of the buffer: start is stale.
      line.bytes = std::string_view(buffer_.get() + begin_, end_ - begin_);
      begin_ = end_;
      scanned_ = 0;
      return true;
    }
  }
  // Too long: skip it up to its LF.
  line.tooLong = true;
  for (;;) {
    const auto* lf =
        static_cast<const char*>(std::memchr(buffer_.get() + begin_, '\n', end_ - begin_));
    if (lf != nullptr) {
      begin_ = static_cast<std::size_t>(lf - buffer_.get()) + 1;
      break;
    }
    begin_ = end_ = 0;
    if (!Fill()) {
      break;
    }
  }
  scanned_ = 0;
  line.bytes = {};
  return true;
}

bool LineReader::InputReady() {
  const char* start = buffer_.get() + begin_;
  const auto* lf =
      static_cast<const char*>(std::memchr(start + scanned_, '\n', end_ - begin_ - scanned_));
  if (lf != nullptr) {
    scanned_ = static_cast<std::size_t>(lf - start);  // so that Next finds it at once
    return true;
  }
  scanned_ = end_ - begin_;
  return atEnd_ || source_.Ready();
}

}  // namespace batch
