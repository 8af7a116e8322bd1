#pragma once
// What the window-level conformance suite needs from a backend: one window built from the form
// definition, what it shows (rectangles, captions, enabled flags, tab order, the grid's visible
// rows) and the desktop's part (activation, a modal box, a change of DPI).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/FormControls.h"
#include "controls/FormDefinition.h"

namespace conformance {

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;

  virtual controls::FormControls& Controls() = 0;

  virtual std::u16string WindowCaption() = 0;
  // Device pixels, relative to the control's parent, as the definition gives them.
  virtual controls::LayoutRect Rect(controls::ControlId id) = 0;
  // The text a label, button or group box shows.
  virtual std::u16string Caption(controls::ControlId id) = 0;
  // What assistive technology names a field or the grid by.
  virtual std::u16string AccessibleName(controls::ControlId id) = 0;
  virtual bool Enabled(controls::ControlId id) = 0;
  // The controls in the order the Tab key visits them once all are enabled, starting at the
  // voltage field and ending before it comes round again.
  virtual std::vector<controls::ControlId> TabChain() = 0;

  // The window becomes active for the first time.
  virtual void Activate() = 0;
  // Another window takes the activation, then the user comes back to this one.
  virtual void DeactivateAndReactivate() = 0;
  // A modal box opens over the window and the user closes it; the window is active again.
  virtual void ShowAndCloseBox() = 0;

  // Whether the grid's row lies wholly in its visible area.
  virtual bool RowInView(int row) = 0;

  // The window moves to a monitor of that DPI. Only drivers of the DPI suite implement it.
  virtual void ChangeDpi(int /*dpi*/) {}
  virtual int ClientWidth() { return 0; }
  virtual int ClientHeight() { return 0; }
  virtual int FontHeight() { return 0; }
  virtual int DefaultColWidth() { return 0; }
  virtual int RowHeight() { return 0; }
};

struct WindowBackend {
  std::string name;
  std::function<std::unique_ptr<WindowDriver>()> create;
};

}  // namespace conformance
