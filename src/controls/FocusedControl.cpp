/*
 * Asks the controls in list order; an empty list gives nullptr.
 */
#include "controls/FocusedControl.h"

namespace controls {

Control* FocusedControl(std::initializer_list<Control*> controls) {
  for (Control* control : controls) {
    if (control != nullptr && control->Focused()) {
      return control;
    }
  }
  return nullptr;
}

}  // namespace controls
