/*
 * Predicts which platform Qt will start on, or why none can be reached, from environment variables
 * and two connection probes. ChooseDisplay drives it: PlatformsQtTries turns the environment into
 * an ordered list, and each entry is probed until one answers or is unknown here. Failures gather
 * as reasons that end up in one message. The environment and the probes come in as arguments, so
 * the decision itself reads no global state.
 */
#include "linuxqt/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/EscapedText.h"

namespace linuxqt {

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  // Copied, because a later change of the environment may overwrite what getenv points to.
  return std::string(value);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Qt's Wayland platforms by their plugin keys; "waylandx" or "wayland-foo" is no platform.
bool IsWayland(const std::string& platform) {
  return platform == "wayland" || platform == "wayland-egl";
}

// A value from the environment in quotes, on one line whatever it holds.
std::string Quoted(const std::string& value) {
  return "'" + OnOneLine(value) + "'";
}

std::string WaylandReason(const DisplayEnvironment& environment) {
  // Works the path out again to tell the two failures apart: no path could be formed, or nothing
  // answered at it.
  const std::optional<std::string> path = WaylandSocketPath(environment);
  if (!path) {
    return "XDG_RUNTIME_DIR is not set to an absolute path, so the Wayland display " +
           Quoted(environment.waylandDisplay.value_or("wayland-0")) + " cannot be found";
  }
  return "no Wayland compositor answers at " + Quoted(*path);
}

std::string XReason(const DisplayEnvironment& environment) {
  if (environment.display.value_or("").empty()) {
    return "DISPLAY is not set";
  }
  // The test above has returned for an unset or empty variable, so the dereference is valid.
  return "the X display " + Quoted(*environment.display) + " does not answer";
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
          Variable("XDG_SESSION_TYPE"), Variable("XDG_RUNTIME_DIR")};
}

bool WaylandSocketAnswers(const std::string& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The >= keeps one byte free for the terminating zero, which the zero-initialised address
  // already holds.
  if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
    return false;  // libwayland refuses such a path as well
  }
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  // Non-blocking, so a compositor with a full queue cannot hold up the start: connect fails at
  // once with EAGAIN instead of waiting.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    return false;
  }
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  // EAGAIN: the compositor listens but has not yet accepted its queue of clients.
  const bool answers = result == 0 || errno == EAGAIN;
  ::close(fd);
  return answers;
}

bool XDisplayAnswers(const std::string& display) {
  int screen = 0;
  // xcb_connect returns a connection object even on failure, so the error is tested before the
  // setup is read, and the object is released on either path.
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
  // ":0.1" names a screen as well; Qt refuses a screen the server does not have.
  const bool answers = xcb_connection_has_error(connection) == 0 && screen >= 0 &&
                       screen < xcb_setup_roots_length(xcb_get_setup(connection));
  xcb_disconnect(connection);
  return answers;
}

DisplayProbes SystemDisplayProbes() {
  return {WaylandSocketAnswers, XDisplayAnswers};
}

std::vector<std::string> PlatformsQtTries(const DisplayEnvironment& environment) {
  std::vector<std::string> platforms;
  if (!environment.platform.value_or("").empty()) {
    // "name:arguments;name:arguments": Qt tries each entry in turn.
    const std::string& list = *environment.platform;
    std::size_t begin = 0;
    // The <= ends the loop without a special case for the last entry. "Wayland:a;;XCB" has 14
    // characters: the entries end at 9, 10 and 14, the empty middle one is skipped, and begin
    // becomes 15. The result is "wayland", "xcb".
    while (begin <= list.size()) {
      const std::size_t end = std::min(list.find(';', begin), list.size());
      const std::string entry = list.substr(begin, end - begin);
      const std::string name = Lower(entry.substr(0, entry.find(':')));
      if (!name.empty()) {
        platforms.push_back(name);
      }
      begin = end + 1;
    }
    return platforms;
  }
  // Qt's own rule: Wayland first where the session names one (even as an empty variable), then
  // X, its default.
  if (environment.waylandDisplay || environment.sessionType == "wayland") {
    platforms.emplace_back("wayland");
  }
  platforms.emplace_back("xcb");
  return platforms;
}

std::optional<std::string> WaylandSocketPath(const DisplayEnvironment& environment) {
  // The default applies only to an unset variable; one set to the empty string stays empty, and
  // the path is then the runtime directory with a slash.
  const std::string name = environment.waylandDisplay.value_or("wayland-0");
  if (!name.empty() && name.front() == '/') {
    return name;
  }
  const std::string runtime = environment.runtimeDirectory.value_or("");
  if (runtime.empty() || runtime.front() != '/') {
    return std::nullopt;
  }
  return runtime + "/" + name;
}

std::string OnOneLine(std::string_view text) {
  return rtl::EscapeControls(text);
}

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes) {
  std::vector<std::string> reasons;
  // Keeps each reason once, in the order found: "wayland;wayland-egl" fails twice on the same
  // socket but is reported once.
  const auto note = [&reasons](std::string reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) {
      reasons.push_back(std::move(reason));
    }
  };
  const std::vector<std::string> platforms = PlatformsQtTries(environment);
  // Only a non-empty QT_QPA_PLATFORM without a single name, such as ";", gets here, since the
  // default list always ends in "xcb".
  if (platforms.empty()) {
    return {{}, "no display to connect to (QT_QPA_PLATFORM names no platform)"};
  }
  // Stops at the first platform Qt would start on: the later ones are never asked.
  for (const std::string& platform : platforms) {
    if (IsWayland(platform)) {
      const std::optional<std::string> path = WaylandSocketPath(environment);
      if (path && probes.waylandAnswers(*path)) {
        return {platform, std::nullopt};
      }
      note(WaylandReason(environment));
    } else if (platform == "xcb") {
      const std::string display = environment.display.value_or("");
      if (!display.empty() && probes.xAnswers(display)) {
        return {platform, std::nullopt};
      }
      note(XReason(environment));
    } else {
      // Ends the search even if earlier entries failed, and their reasons are dropped, because Qt
      // may still start on this one.
      return {};  // a platform chosen on purpose (offscreen, vnc, ...) reports for itself
    }
  }
  // With none of these variables pointing to a display, only "xcb" was tried; this wording names
  // both variables instead of DISPLAY alone.
  if (environment.platform.value_or("").empty() && !environment.display &&
      !environment.waylandDisplay && environment.sessionType != "wayland") {
    return {{}, "no display to connect to (neither WAYLAND_DISPLAY nor DISPLAY is set)"};
  }
  std::string joined;
  for (const std::string& reason : reasons) {
    joined += (joined.empty() ? "" : "; ") + reason;
  }
  return {{}, "no display to connect to (" + joined + ")"};
}

std::optional<std::string> DisplayProblem(const DisplayEnvironment& environment,
                                          const DisplayProbes& probes) {
  // The platform is dropped, so nullopt covers both a display that answered and a choice left to
  // Qt.
  return ChooseDisplay(environment, probes).problem;
}

}  // namespace linuxqt
