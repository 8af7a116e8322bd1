#pragma once
// The seam between the window's logic and whatever backs it: the model or real widgets.

#include <optional>

#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/FormDefinition.h"
#include "controls/StringGrid.h"

namespace controls {

class FormControls {
 public:
  virtual ~FormControls() = default;

  virtual Edit& VoltEdt() = 0;
  virtual Edit& WattEdt() = 0;
  virtual Edit& OhmEdt() = 0;
  virtual Edit& AmpereEdt() = 0;
  virtual Button& CalculateBtn() = 0;
  virtual Button& CopyBtn() = 0;
  virtual StringGrid& ResultGrid() = 0;

  // The control holding the keyboard focus, or nullptr while it rests on the window itself.
  virtual Control* ActiveControl() const = 0;

  // The control the definition names, or nullptr for one that takes no focus (a label, the
  // group box, the grid).
  Control* ControlFor(ControlId id);
  // The window becomes active: the focus goes to the first enabled control in tab order.
  void Activate();
  // Which control of the definition holds the focus; none while it rests on the window.
  std::optional<ControlId> ActiveId();
};

}  // namespace controls
