#pragma once
// Runs a program with pipes on its standard input, output and error, for end-to-end tests.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace batch_test {

struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + signal number
};

class ChildProcess {
 public:
  // env entries ("NAME=value") are added to the test's own environment.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes to the child's standard input, reading its output meanwhile so neither side blocks.
  void Write(std::string_view bytes);
  void CloseInput();

  // Collects standard output until it ends with suffix or the wait limit passes (which only
  // guards against a hang); returns everything collected so far.
  const std::string& WaitForOutput(std::string_view suffix,
                                   std::chrono::milliseconds limit = std::chrono::seconds(20));

  // Closes the input, collects everything and returns it with the exit status.
  ProcessResult Finish();

 private:
  // One round of poll over the open pipes; writes from pending when given.
  void Pump(int timeoutMs, std::string_view* pending);

  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  ProcessResult result_;
};

// Runs the program to its end with the whole input.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input, const std::vector<std::string>& env = {});

}  // namespace batch_test
