#pragma once
// Where the platform calls the window's handlers for a user action (a keystroke, a paste, a
// click). Whatever escapes the handlers stops there, so the window goes on afterwards.

#include <functional>

namespace controls {

class EventBoundary {
 public:
  virtual ~EventBoundary() = default;
  virtual void Dispatch(const std::function<void()>& action) = 0;
};

}  // namespace controls
