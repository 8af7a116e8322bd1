// Standard output and error on Windows: a console is written with WriteConsoleW, anything else
// (a pipe, a file) with the bytes unchanged through WriteFile.

#include "batch/StreamWrite.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <limits>
#include <string>

#include "core/Utf.h"

namespace batch {
namespace {

HANDLE SystemHandle(std::FILE* stream) {
  // The C runtime hands the handle out as an integer.
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));  // NOLINT
}

// The length of bytes without an incomplete UTF-8 sequence at its end, which the next write
// completes.
std::size_t CompleteLength(std::string_view bytes) {
  std::size_t start = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) != 0x80) {
      start = bytes.size() - back;
      break;
    }
  }
  if (start == bytes.size()) {
    return start;
  }
  const auto lead = static_cast<unsigned char>(bytes[start]);
  const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return bytes.size() - start < needed ? start : bytes.size();
}

int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_NO_DATA:  // the reader closed its end of the pipe
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:  // a named pipe's reader has disconnected
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

int WriteToConsole(HANDLE console, std::FILE* stream, std::string_view bytes) {
  // One stream's unfinished character, kept for its next write.
  static std::string carried[3];
  std::string& carry = carried[_fileno(stream) % 3];
  std::string text = carry + std::string(bytes);
  const std::size_t complete = CompleteLength(text);
  carry = text.substr(complete);
  text.resize(complete);
  const std::u16string wide = rtl::FromUtf8Lossy(text);
  for (std::size_t done = 0; done < wide.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1U << 14));
    DWORD written = 0;
    if (WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) == 0 || written == 0) {
      return ErrorNumber(GetLastError());
    }
    done += written;
  }
  return 0;
}

}  // namespace

int WriteToStream(std::FILE* stream, std::string_view bytes) {
  // Whatever went through the C stream first goes out first.
  if (std::fflush(stream) != 0) {
    return errno != 0 ? errno : EIO;
  }
  const HANDLE handle = SystemHandle(stream);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    return EBADF;
  }
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) != 0) {
    return WriteToConsole(handle, stream, bytes);
  }
  while (!bytes.empty()) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), chunk, &written, nullptr) == 0) {
      return ErrorNumber(GetLastError());
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

bool IsReaderGone(int error) {
  return error == EPIPE;
}

}  // namespace batch
