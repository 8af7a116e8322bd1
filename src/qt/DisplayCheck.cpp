/*
 * Decides from environment variables whether a display can be reached and puts the reason into
 * words when it cannot. DisplayProblem chooses the branch; where X is to be used, XProblem tests
 * the display by really connecting to it.
 */
#include "qt/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace qtui {

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

std::optional<std::string> XProblem(const std::optional<std::string>& display) {
  if (!display) {
    return "no display to connect to (DISPLAY is not set)";
  }
  xcb_connection_t* connection = xcb_connect(display->c_str(), nullptr);
  // xcb_connect never returns null, so failure shows only here, and it must be read before the
  // disconnect, which a failed connection needs too.
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) {
    return "cannot connect to the display '" + *display + "'";
  }
  return std::nullopt;
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::optional<std::string> DisplayProblem(const DisplayEnvironment& environment) {
  const std::string platform = environment.platform.value_or("");
  // A prefix test, so a name with arguments after it, such as "xcb:...", matches as well.
  if (platform.rfind("xcb", 0) == 0) {
    return XProblem(environment.display);
  }
  if (!platform.empty()) {
    return std::nullopt;  // a platform chosen on purpose (offscreen, vnc, ...) reports for itself
  }
  if (environment.display) {
    return XProblem(environment.display);
  }
  if (environment.waylandDisplay) {
    // Qt falls back to X through XWayland, which needs DISPLAY.
    return "no display to connect to (WAYLAND_DISPLAY is set, but DISPLAY is not)";
  }
  return "no display to connect to (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

}  // namespace qtui
