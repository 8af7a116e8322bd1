#pragma once
// The seam between the window's logic and whatever backs it: the model or real widgets.

#include "controls/Button.h"
#include "controls/Edit.h"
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
};

}  // namespace controls
