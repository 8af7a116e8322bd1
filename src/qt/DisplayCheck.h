#pragma once
// Whether a display can be reached before the application object is created: without one Qt
// aborts the process, where we owe the user one clear line and exit code 1. The check follows
// Qt's own choice of platform and asks only the displays Qt would connect to, in Qt's order, so
// that it never wakes a display server (a Wayland session's Xwayland) that Qt is not going to use.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qtui {

// The environment as far as it chooses and names the display. An unset variable is nullopt; a
// variable set to the empty string is kept, as Qt and libwayland tell the two apart.
struct DisplayEnvironment {
  std::optional<std::string> platform;          // QT_QPA_PLATFORM
  std::optional<std::string> display;           // DISPLAY
  std::optional<std::string> waylandDisplay;    // WAYLAND_DISPLAY
  std::optional<std::string> sessionType;       // XDG_SESSION_TYPE
  std::optional<std::string> runtimeDirectory;  // XDG_RUNTIME_DIR
};

DisplayEnvironment CurrentDisplayEnvironment();

// How the check learns whether a display answers; tests put recording fakes in.
struct DisplayProbes {
  std::function<bool(const std::string& socketPath)> waylandAnswers;
  std::function<bool(const std::string& display)> xAnswers;
};

// Connects to the Unix socket and hangs up at once: a compositor listening there answers, and
// nothing else is started or asked for.
bool WaylandSocketAnswers(const std::string& socketPath);
// Opens and closes a connection to the X display.
bool XDisplayAnswers(const std::string& display);
DisplayProbes SystemDisplayProbes();

// The platforms Qt tries, in its order, each name without its arguments ("wayland", "xcb", ...).
std::vector<std::string> PlatformsQtTries(const DisplayEnvironment& environment);

// The socket a Wayland client connects to: WAYLAND_DISPLAY (default "wayland-0") as an absolute
// path, or inside XDG_RUNTIME_DIR; nullopt when it needs a runtime directory and has none.
std::optional<std::string> WaylandSocketPath(const DisplayEnvironment& environment);

// Why no display can be used (one line), or nullopt when the application may start.
std::optional<std::string> DisplayProblem(const DisplayEnvironment& environment,
                                          const DisplayProbes& probes = SystemDisplayProbes());

}  // namespace qtui
