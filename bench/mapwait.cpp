// kestrin-mapwait: starts a program and reports how long it takes until the
// program maps its first top-level window on the X display, then (optionally)
// the program's resident memory a moment later. xdotool polls every 0.5 s, far
// too coarse for start-up times of a few dozen milliseconds, so this client
// listens for the MapNotify event itself.
//
//   kestrin-mapwait [--rss-after MS] [--timeout MS] -- PROGRAM [ARGS...]
//
// Prints "map_ms=<float>" and, with --rss-after, "rss_kb=<int>" on stdout.
// The program is terminated before exit. Exit status 0 on success, 1 when the
// program exited or timed out before mapping, 2 on a usage error.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  long rssAfterMs = -1;
  long timeoutMs = 10000;
  char** argv = nullptr;  // program and its arguments, null-terminated
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if ((arg == "--rss-after" || arg == "--timeout") && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0) {
        return std::nullopt;
      }
      (arg == "--timeout" ? options.timeoutMs : options.rssAfterMs) = value;
      continue;
    }
    return std::nullopt;
  }
  if (i >= argc) {
    return std::nullopt;
  }
  options.argv = argv + i;
  return options;
}

// VmRSS of a process in kB, or -1 when it cannot be read.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::strtol(line.c_str() + 6, nullptr, 10);
    }
  }
  return -1;
}

void stopChild(pid_t pid) {
  kill(pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

struct ConnectionCloser {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: kestrin-mapwait [--rss-after MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
    return 2;
  }

  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
      xcb_connect(nullptr, &screenNumber));
  if (xcb_connection_has_error(connection.get())) {
    std::fprintf(stderr, "kestrin-mapwait: cannot connect to the X display\n");
    return 1;
  }
  xcb_connection_t* const c = connection.get();
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber; ++i) {
    xcb_screen_next(&screens);
  }
  const xcb_window_t root = screens.data->root;

  // Maps of the root's children are what a top-level window's first
  // appearance looks like without a window manager.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip makes sure the server applied the mask before the child runs.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  const int fd = xcb_get_file_descriptor(c);
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("kestrin-mapwait: fork");
    return 1;
  }
  if (pid == 0) {
    execvp(options->argv[0], options->argv);
    std::perror("kestrin-mapwait: exec");
    _exit(127);
  }

  const Clock::time_point deadline = start + std::chrono::milliseconds(options->timeoutMs);
  std::optional<Clock::time_point> mapped;
  while (!mapped) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (map->event == root && !map->override_redirect) {
          mapped = Clock::now();
        }
      }
      std::free(event);
      if (mapped) {
        break;
      }
    }
    if (mapped) {
      break;
    }
    if (xcb_connection_has_error(c)) {
      std::fprintf(stderr, "kestrin-mapwait: lost the X connection\n");
      stopChild(pid);
      return 1;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "kestrin-mapwait: %s exited before mapping a window\n",
                   options->argv[0]);
      return 1;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      std::fprintf(stderr, "kestrin-mapwait: no window mapped within %ld ms\n", options->timeoutMs);
      stopChild(pid);
      return 1;
    }
    // Short slices so that an early exit of the child is noticed too.
    pollfd pfd{fd, POLLIN, 0};
    poll(&pfd, 1, static_cast<int>(left < 20 ? left : 20));
  }

  const double ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
  std::printf("map_ms=%.2f\n", ms);
  if (options->rssAfterMs >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(options->rssAfterMs));
    std::printf("rss_kb=%ld\n", residentKb(pid));
  }
  std::fflush(stdout);
  stopChild(pid);
  return 0;
}
