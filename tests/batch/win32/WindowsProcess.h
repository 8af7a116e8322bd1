#pragma once
// Runs a Windows program with chosen standard handles, for the tests that start kestrin-batch.exe
// the way a console, a script or another program does.

#include <string>
#include <utility>
#include <vector>

namespace windows_test {

enum class InputKind {
  kPipe,       // a pipe holding the input, closed after it
  kNone,       // no standard input handle at all
  kNulDevice,  // the NUL device
};

enum class OutputKind {
  kPipe,        // a pipe read to its end
  kClosedPipe,  // a pipe whose reader has gone before the program writes
  // A named pipe whose server has disconnected the program's end before it writes, as a reader
  // that quits does to a named pipe.
  kDisconnectedNamedPipe,
};

struct Run {
  std::vector<std::wstring> args;
  std::string input;
  InputKind inputKind = InputKind::kPipe;
  OutputKind outputKind = OutputKind::kPipe;
  std::wstring directory;  // empty: the test's own
};

// A run with these arguments and this input through a pipe, the rest as by default.
inline Run Command(std::vector<std::wstring> args, std::string input = {}) {
  Run run;
  run.args = std::move(args);
  run.input = std::move(input);
  return run;
}

struct RunResult {
  std::string out;
  std::string err;
  unsigned long status = 0;
};

// Runs program (a Windows path) with the arguments quoted as the C runtime splits them.
RunResult RunProgram(const std::wstring& program, const Run& run);

// A file name of this machine (the build's, a Unix path under wine) as a Windows path.
std::wstring WindowsPath(const std::string& unixPath);

}  // namespace windows_test
