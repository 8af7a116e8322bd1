// FdSource on Windows: the C runtime's descriptors for opening and closing, the system's handle
// below them for reading, so that a pipe's writer closing its end reads as the end of input.

#include "batch/FdSource.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>

#include "batch/InputError.h"
#include "core/Utf.h"

namespace batch {
namespace {

// File names arrive in UTF-8, a lone surrogate of the wide command line kept as Utf8Arguments
// keeps it; the system's wide functions take UTF-16.
std::wstring WidePath(const std::string& path) {
  const std::u16string text = rtl::FromWtf8(path);
  return {text.begin(), text.end()};
}

HANDLE SystemHandle(int fd) {
  // The C runtime hands the handle out as an integer.
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

// The C runtime's descriptor of a standard stream the process was started without (-2).
bool IsNoHandleMark(HANDLE handle) {
  return reinterpret_cast<intptr_t>(handle) == -2;  // NOLINT(performance-no-int-to-ptr)
}

bool IsDevice(const std::wstring& path) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool device = GetFileType(handle) == FILE_TYPE_CHAR;
  CloseHandle(handle);
  return device;
}

}  // namespace

FdSource::FdSource() : fd_(0), owned_(false) {}

FdSource::FdSource(const std::string& path)
    : fd_(_wopen(WidePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)), owned_(true) {
  if (fd_ < 0) {
    // Windows refuses to open a directory; say so as other systems do.
    const int error = errno;
    struct _stat64 info {};
    if (_wstat64(WidePath(path).c_str(), &info) == 0 && (info.st_mode & _S_IFDIR) != 0) {
      throw std::system_error(EISDIR, std::generic_category());
    }
    throw std::system_error(error, std::generic_category());
  }
}

std::error_code FdSource::CheckReadable(const std::string& path) {
  const std::wstring wide = WidePath(path);
  struct _stat64 info {};
  if (_wstat64(wide.c_str(), &info) != 0) {
    const int error = errno;
    // A device (NUL, CON) is no file to look at, but opens and reads.
    return IsDevice(wide) ? std::error_code() : std::error_code(error, std::generic_category());
  }
  if ((info.st_mode & _S_IFDIR) != 0) {
    return {EISDIR, std::generic_category()};
  }
  constexpr int kReadable = 4;
  if (_waccess(wide.c_str(), kReadable) != 0) {
    return {errno, std::generic_category()};
  }
  return {};
}

FdSource::~FdSource() {
  if (owned_) {
    _close(fd_);
  }
}

std::size_t FdSource::Read(char* data, std::size_t size) {
  const HANDLE handle = SystemHandle(fd_);
  // Started without the stream: no handle, or the C runtime's marks for one it never had.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || IsNoHandleMark(handle)) {
    throw std::system_error(MakeInputError(InputError::kNotOpen));
  }
  if (DWORD mode = 0; GetConsoleMode(handle, &mode) != 0) {
    return ReadFromConsole(handle, data, size);
  }
  const DWORD wanted = static_cast<DWORD>(
      size < std::numeric_limits<DWORD>::max() ? size : std::numeric_limits<DWORD>::max());
  DWORD read = 0;
  if (ReadFile(handle, data, wanted, &read, nullptr) != 0) {
    return read;
  }
  const DWORD error = GetLastError();
  // A message-mode pipe's message longer than the request: the buffer holds its first part, the
  // next reads return the rest. Lines do not follow messages, so this is ordinary data.
  if (error == ERROR_MORE_DATA) {
    return read;
  }
  // The writer of a pipe has closed its end: all it wrote has been read.
  if (error == ERROR_BROKEN_PIPE) {
    return 0;
  }
  switch (error) {
    case ERROR_INVALID_HANDLE:
      throw std::system_error(MakeInputError(InputError::kNotOpen));
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_FUNCTION:
      // A handle open for writing only, or a device that cannot be read.
      throw std::system_error(MakeInputError(InputError::kNotReadable));
    default:
      throw std::system_error(static_cast<int>(error), std::system_category());
  }
}

std::size_t FdSource::ReadFromConsole(void* console, char* data, std::size_t size) {
  while (consoleText_.empty() && !consoleEnded_) {
    // One line as the user typed it, once Enter is pressed.
    std::array<wchar_t, 4096> buffer{};
    DWORD read = 0;
    if (ReadConsoleW(console, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) ==
        0) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    }
    if (read == 0) {
      consoleEnded_ = true;
      break;
    }
    std::u16string text(buffer.begin(), buffer.begin() + read);
    if (consoleLineStart_ && text[0] == u'\x1A') {
      consoleEnded_ = true;  // Ctrl+Z then Enter
      break;
    }
    if (consoleSurrogate_ != 0) {
      text.insert(text.begin(), consoleSurrogate_);
      consoleSurrogate_ = 0;
    }
    if (rtl::IsHighSurrogate(text.back())) {
      consoleSurrogate_ = text.back();
      text.pop_back();
    }
    consoleLineStart_ = !text.empty() && text.back() == u'\n';
    consoleText_ = rtl::ToUtf8(text);
  }
  const std::size_t count = std::min(size, consoleText_.size());
  std::copy_n(consoleText_.begin(), count, data);
  consoleText_.erase(0, count);
  return count;
}

bool FdSource::Ready() {
  const HANDLE handle = SystemHandle(fd_);
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      if (PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) == 0) {
        return true;  // broken or unusable: the read finds the end or the error at once
      }
      return available > 0;
    }
    case FILE_TYPE_DISK:
      return true;
    default:
      return false;  // a console waits for the user: let the output go out first
  }
}

}  // namespace batch
