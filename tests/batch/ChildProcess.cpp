/*
 * Starts a program by fork and execve with a pipe on each standard stream, and moves bytes through
 * those pipes with one poll loop. The constructor opens the pipes and keeps the parent's ends;
 * Write, WaitForOutput and Finish all go through Pump, which appends what it reads to result_. A
 * descriptor of -1 means that the stream is closed, and the loops end on it. Finish reaps the
 * child, so it comes last and is called once; the destructor kills a child that was not finished.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace batch_test {
namespace {

// Reads errno, so it must directly follow the failed call: anything run in between could replace
// the reason.
void Check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
  }
}

// Setting -1 makes a second close harmless and tells Pump to leave the stream out.
void ClosePipe(int& fd) {
  if (fd >= 0) {
    ::close(fd);
  }
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
  // A child that exits early must not kill the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  // With O_CLOEXEC the child's spare copies vanish at execve, while the dup2 copies stay open. If
  // the child kept in[1], closing our end would never give it an end of input.
  int in[2], out[2], err[2];
  Check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0,
        "pipe");

  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    envStrings.emplace_back(*e);
  }
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  // Pointers are taken only once envStrings is complete, since growing it could move the strings.
  std::vector<char*> envp;
  for (std::string& s : envStrings) {
    envp.push_back(s.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argStrings) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);

  pid_ = ::fork();
  Check(pid_ >= 0, "fork");
  // An ignored SIGPIPE would survive execve, so the default is restored first. Status 127 reports
  // a program that could not be started.
  if (pid_ == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // Non-blocking, so that a large write cannot stall while the child waits for us to read.
  ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
}

ChildProcess::~ChildProcess() {
  ClosePipe(in_);
  ClosePipe(out_);
  ClosePipe(err_);
  // Finish sets pid_ to -1, so a reaped process ID is not signalled here.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::Pump(int timeoutMs, std::string_view* pending) {
  pollfd fds[3];
  int n = 0;
  // Closed streams take no slot in fds, so each index is remembered, with -1 for a stream that is
  // not polled.
  const int outIndex = out_ >= 0 ? n : -1;
  if (out_ >= 0) {
    fds[n++] = {out_, POLLIN, 0};
  }
  const int errIndex = err_ >= 0 ? n : -1;
  if (err_ >= 0) {
    fds[n++] = {err_, POLLIN, 0};
  }
  const int inIndex = pending != nullptr && in_ >= 0 ? n : -1;
  if (inIndex >= 0) {
    fds[n++] = {in_, POLLOUT, 0};
  }
  if (n == 0) {
    return;
  }
  const int ready = ::poll(fds, static_cast<nfds_t>(n), timeoutMs);
  if (ready < 0 && errno == EINTR) {
    return;
  }
  Check(ready >= 0, "poll");

  const auto drain = [&](int index, int& fd, std::string& into) {
    // Any event counts, not just POLLIN: a hang-up must reach read, whose 0 closes the pipe.
    if (index < 0 || fds[index].revents == 0) {
      return;
    }
    char chunk[65536];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      into.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      ClosePipe(fd);
    }
  };
  drain(outIndex, out_, result_.out);
  drain(errIndex, err_, result_.err);
  if (inIndex >= 0 && fds[inIndex].revents != 0) {
    const ssize_t put = ::write(in_, pending->data(), pending->size());
    // A pipe may take part of the bytes; the rest stays in pending for the next round.
    if (put > 0) {
      pending->remove_prefix(static_cast<std::size_t>(put));
    } else if (errno != EINTR && errno != EAGAIN) {
      pending->remove_prefix(pending->size());  // the child stopped reading
      ClosePipe(in_);
    }
  }
}

void ChildProcess::Write(std::string_view bytes) {
  while (!bytes.empty() && in_ >= 0) {
    Pump(-1, &bytes);
  }
}

void ChildProcess::CloseInput() {
  ClosePipe(in_);
}

const std::string& ChildProcess::WaitForOutput(std::string_view suffix,
                                               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!result_.out.ends_with(suffix) && out_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      break;
    }
    Pump(static_cast<int>(left.count()), nullptr);
  }
  return result_.out;
}

ProcessResult ChildProcess::Finish() {
  CloseInput();
  // Both pipes are emptied before waitpid, because a child blocked on a full pipe would not exit.
  while (out_ >= 0 || err_ >= 0) {
    Pump(-1, nullptr);
  }
  int status = 0;
  Check(::waitpid(pid_, &status, 0) == pid_, "waitpid");
  pid_ = -1;
  // A child killed by signal 9, for example, gives 128 + 9 = 137.
  result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result_;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input, const std::vector<std::string>& env) {
  ChildProcess child(program, args, env);
  child.Write(input);
  return child.Finish();
}

}  // namespace batch_test
