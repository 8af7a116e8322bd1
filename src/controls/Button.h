#pragma once
// A push button: an enabled flag, the focus and a click.

#include <functional>

#include "controls/Control.h"

namespace controls {

class Button : public Control {
 public:
  std::function<void()> OnClick;
};

}  // namespace controls
