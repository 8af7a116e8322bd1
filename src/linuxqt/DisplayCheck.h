#pragma once
// Whether a Wayland or X display can be reached before the application object is created, to
// explain a missing one in plain words (what Qt says of a failed platform is caught in
// PlatformStart.h, which has the last word). The check follows Qt's own choice of platform and
// asks only the displays Qt would connect to, in Qt's order, so that it never wakes a display
// server (a Wayland session's Xwayland) that Qt is not going to use. A platform it does not know
// (offscreen, vnc, a misspelt name, ...) it leaves to Qt.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linuxqt {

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

// What the check expects Qt to do: start on the platform named, leave the choice to Qt (an empty
// platform, for one the check does not know), or fail for the reason given (one line).
struct DisplayChoice {
  std::string platform;
  std::optional<std::string> problem;
};

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment,
                            const DisplayProbes& probes = SystemDisplayProbes());

// Why no display can be used (one line), or nullopt when the application may start.
std::optional<std::string> DisplayProblem(const DisplayEnvironment& environment,
                                          const DisplayProbes& probes = SystemDisplayProbes());

// Text from the environment or from Qt kept on one line, escaped as every terminal line is.
std::string OnOneLine(std::string_view text);

}  // namespace linuxqt
