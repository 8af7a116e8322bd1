#pragma once
// Whether a display can be reached before the application object is created: without one Qt
// aborts the process, where we owe the user one clear line and exit code 1.

#include <optional>
#include <string>

namespace qtui {

// The environment as far as it chooses and names the display.
struct DisplayEnvironment {
  std::optional<std::string> platform;        // QT_QPA_PLATFORM
  std::optional<std::string> display;         // DISPLAY
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
};

DisplayEnvironment CurrentDisplayEnvironment();

// Why no display can be used, or nullopt when the application may start. Connects to an X
// display to find out whether it answers.
std::optional<std::string> DisplayProblem(const DisplayEnvironment& environment);

}  // namespace qtui
