#include "batch/FdSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "batch/InputError.h"

namespace batch {

FdSource::FdSource() : fd_(STDIN_FILENO), owned_(false) {}

FdSource::FdSource(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true) {
  if (fd_ < 0) {
    throw std::system_error(errno, std::generic_category());
  }
  // A directory opens fine but fails on the first read; say so before any line is read.
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    throw std::system_error(EISDIR, std::generic_category());
  }
}

std::error_code FdSource::CheckReadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return {errno, std::generic_category()};
  }
  if (S_ISDIR(info.st_mode)) {
    return {EISDIR, std::generic_category()};
  }
  if (::access(path.c_str(), R_OK) != 0) {
    return {errno, std::generic_category()};
  }
  return {};
}

FdSource::~FdSource() {
  if (owned_) {
    ::close(fd_);
  }
}

std::size_t FdSource::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, data, size);
    if (n >= 0) {
      return static_cast<std::size_t>(n);
    }
    if (errno == EBADF) {
      // Started with the descriptor closed, or open for writing only.
      throw std::system_error(MakeInputError(::fcntl(fd_, F_GETFL) < 0 ? InputError::kNotOpen
                                                                       : InputError::kNotReadable));
    }
    if (errno != EINTR) {
      throw std::system_error(errno, std::generic_category());
    }
  }
}

bool FdSource::Ready() {
#ifdef __EMSCRIPTEN__
  // Node's file system has no poll: "not known to be ready" flushes the output before each read.
  return false;
#else
  pollfd entry{fd_, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&entry, 1, 0);
    if (n >= 0) {
      return n > 0;  // POLLIN, POLLHUP and POLLERR all mean a read will not block
    }
    if (errno != EINTR) {
      return true;  // cannot tell: let the read find out
    }
  }
#endif
}

}  // namespace batch
