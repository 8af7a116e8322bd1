#pragma once
// Which of a window's controls holds the keyboard focus: each window asks its controls in turn,
// the way FormControls::ActiveControl answers.

#include <initializer_list>

#include "controls/Control.h"

namespace controls {

// The first control that says it holds the focus, or nullptr while it rests on the window itself
// (or outside it). A null entry (a control not built yet) is passed over.
Control* FocusedControl(std::initializer_list<Control*> controls);

}  // namespace controls
