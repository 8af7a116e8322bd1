/*
 * Starts a program with the standard handles a test asks for, feeds it input and collects its
 * output, error text and exit status. RunProgram makes pipes of which only the child's ends are
 * inheritable, starts the process, then closes its own copies of those ends so that the reads can
 * come to an end. Two threads write the input and read standard output while the calling thread
 * reads standard error, because one full pipe could otherwise stall the child. It returns once all
 * three are done and the process has exited.
 */
#include "WindowsProcess.h"

#include <windows.h>

#include <memory>
#include <thread>

namespace windows_test {
namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const {
    // CreateFileW and CreateNamedPipeW report failure with INVALID_HANDLE_VALUE, which unique_ptr
    // does not take for empty, so it is tested here.
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// One argument quoted so that the C runtime's splitting gives it back unchanged.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are escapes only in front of a quote. One backslash before a quote becomes
    // three, two for itself and one for the quote; before another character it stays one.
    text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  // The closing quote comes next, so a run at the end is doubled: one trailing backslash becomes
  // two and does not escape that quote.
  text.append(2 * backslashes, L'\\');
  return text + L"\"";
}

// A pipe whose child end is inheritable.
void MakePipe(UniqueHandle& read, UniqueHandle& write, bool childReads) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE r = nullptr;
  HANDLE w = nullptr;
  CreatePipe(&r, &w, &inherit, 0);
  // The test's end must not be inherited: the child would hold it open itself, and a reader
  // waiting for the last writer to close would never see the end.
  SetHandleInformation(childReads ? w : r, HANDLE_FLAG_INHERIT, 0);
  read.reset(r);
  write.reset(w);
}

// The client end of a named pipe, inheritable, whose server has already disconnected it: every
// write to it fails with ERROR_PIPE_NOT_CONNECTED.
UniqueHandle DisconnectedNamedPipe() {
  const std::wstring name = L"\\\\.\\pipe\\kestrin-test-" + std::to_wstring(GetCurrentProcessId()) +
                            L"-" + std::to_wstring(GetTickCount64());
  const UniqueHandle server(CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr));
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  UniqueHandle client(
      CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr));
  ConnectNamedPipe(server.get(), nullptr);
  DisconnectNamedPipe(server.get());
  return client;
}

std::string ReadAll(HANDLE handle) {
  std::string all;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &read, nullptr) != 0 && read > 0) {
    all.append(buffer, read);
  }
  return all;
}

}  // namespace

std::wstring WindowsPath(const std::string& unixPath) {
  std::wstring path = L"Z:";
  for (const char c : unixPath) {
    path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return path;
}

RunResult RunProgram(const std::wstring& program, const Run& run) {
  UniqueHandle inRead, inWrite, outRead, outWrite, errRead, errWrite;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  switch (run.inputKind) {
    case InputKind::kPipe:
      MakePipe(inRead, inWrite, true);
      break;
    case InputKind::kNone:
      break;
    case InputKind::kNulDevice:
      inRead.reset(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr));
      break;
  }
  MakePipe(outRead, outWrite, false);
  MakePipe(errRead, errWrite, false);
  if (run.outputKind == OutputKind::kClosedPipe) {
    outRead.reset();
  } else if (run.outputKind == OutputKind::kDisconnectedNamedPipe) {
    outRead.reset();
    outWrite = DisconnectedNamedPipe();
  }

  std::wstring command = Quoted(program);
  for (const std::wstring& arg : run.args) {
    command += L" " + Quoted(arg);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead.get();
  startup.hStdOutput = outWrite.get();
  startup.hStdError = errWrite.get();
  PROCESS_INFORMATION process{};
  RunResult result;
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                     nullptr, run.directory.empty() ? nullptr : run.directory.c_str(), &startup,
                     &process) == 0) {
    result.status = 0xFFFFFFFF;
    result.err = "CreateProcessW failed: " + std::to_string(GetLastError());
    return result;
  }
  const UniqueHandle processHandle(process.hProcess);
  const UniqueHandle threadHandle(process.hThread);
  inRead.reset();
  outWrite.reset();
  errWrite.reset();

  std::thread writer([&inWrite, &run] {
    if (inWrite) {
      DWORD written = 0;
      // If the program exits without reading, this write fails instead of blocking, because the
      // test's copy of the read end is closed by now.
      WriteFile(inWrite.get(), run.input.data(), static_cast<DWORD>(run.input.size()), &written,
                nullptr);
      inWrite.reset();
    }
  });
  std::thread outReader([&outRead, &result] {
    if (outRead) {
      result.out = ReadAll(outRead.get());
    }
  });
  result.err = ReadAll(errRead.get());
  outReader.join();
  writer.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &result.status);
  return result;
}

}  // namespace windows_test
