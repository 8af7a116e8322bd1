#pragma once
// Input from a file descriptor: standard input or a file opened by name. The one place where the
// batch front end uses the system, because standard C++ cannot ask whether a pipe has data:
// FdSource.cpp for POSIX, win32/FdSource.cpp for Windows.

#include <string>
#include <system_error>

#include "batch/ByteSource.h"

namespace batch {

class FdSource : public ByteSource {
 public:
  // Standard input; not closed by the destructor.
  FdSource();
  // Opens the file for reading; raises std::system_error when it cannot be opened.
  explicit FdSource(const std::string& path);
  ~FdSource() override;

  // Whether the file could be opened for reading, without opening it: opening a named pipe
  // would wait for its writer, and closing it again could break that writer.
  static std::error_code CheckReadable(const std::string& path);

  FdSource(const FdSource&) = delete;
  FdSource& operator=(const FdSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override;
  bool Ready() override;

 private:
  int fd_;
  bool owned_;
#ifdef _WIN32
  // A console is read as text (ReadConsoleW) and handed on in UTF-8, which may take more than
  // one Read; a Ctrl+Z that starts a line ends the input, as for every console tool.
  std::size_t ReadFromConsole(void* console, char* data, std::size_t size);
  std::string consoleText_;
  char16_t consoleSurrogate_ = 0;  // a high surrogate whose pair the next read brings
  bool consoleLineStart_ = true;
  bool consoleEnded_ = false;
#endif
};

}  // namespace batch
