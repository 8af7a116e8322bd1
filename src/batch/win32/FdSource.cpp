// FdSource on Windows: the C runtime's descriptors for opening and closing, the system's handle
// below them for reading, so that a pipe's writer closing its end reads as the end of input.

#include "batch/FdSource.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>

#include "core/Utf.h"

namespace batch {
namespace {

// File names arrive in UTF-8; the system's wide functions take UTF-16.
std::wstring WidePath(const std::string& path) {
  const std::u16string text = rtl::FromUtf8Lossy(path);
  return {text.begin(), text.end()};
}

HANDLE SystemHandle(int fd) {
  // The C runtime hands the handle out as an integer.
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

FdSource::FdSource() : fd_(0), owned_(false) {}

FdSource::FdSource(const std::string& path)
    : fd_(_wopen(WidePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)), owned_(true) {
  if (fd_ < 0) {
    // Windows refuses to open a directory; say so as other systems do.
    const int error = errno;
    struct _stat64 info {};
    if (_wstat64(WidePath(path).c_str(), &info) == 0 && (info.st_mode & _S_IFDIR) != 0)
      throw std::system_error(EISDIR, std::generic_category());
    throw std::system_error(error, std::generic_category());
  }
}

std::error_code FdSource::CheckReadable(const std::string& path) {
  const std::wstring wide = WidePath(path);
  struct _stat64 info {};
  if (_wstat64(wide.c_str(), &info) != 0)
    return {errno, std::generic_category()};
  if ((info.st_mode & _S_IFDIR) != 0)
    return {EISDIR, std::generic_category()};
  constexpr int kReadable = 4;
  if (_waccess(wide.c_str(), kReadable) != 0)
    return {errno, std::generic_category()};
  return {};
}

FdSource::~FdSource() {
  if (owned_)
    _close(fd_);
}

std::size_t FdSource::Read(char* data, std::size_t size) {
  const HANDLE handle = SystemHandle(fd_);
  if (handle == INVALID_HANDLE_VALUE)
    throw std::system_error(EBADF, std::generic_category());
  const DWORD wanted = static_cast<DWORD>(
      size < std::numeric_limits<DWORD>::max() ? size : std::numeric_limits<DWORD>::max());
  DWORD read = 0;
  if (ReadFile(handle, data, wanted, &read, nullptr) != 0)
    return read;
  const DWORD error = GetLastError();
  // The writer of a pipe has closed its end: all it wrote has been read.
  if (error == ERROR_BROKEN_PIPE)
    return 0;
  throw std::system_error(static_cast<int>(error), std::system_category());
}

bool FdSource::Ready() {
  const HANDLE handle = SystemHandle(fd_);
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      if (PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) == 0)
        return true;  // broken or unusable: the read finds the end or the error at once
      return available > 0;
    }
    case FILE_TYPE_DISK:
      return true;
    default:
      return false;  // a console waits for the user: let the output go out first
  }
}

}  // namespace batch
