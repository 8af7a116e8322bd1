#pragma once
// The window's controls on the page, built from the form definition: four text inputs with their
// labels, "Calculate", the group box with the result table and "Copy to Clipboard". Controls are
// numbered for the page's script; the numbers are the tab order.

#include "controls/FormControls.h"
#include "web/WebButton.h"
#include "web/WebEdit.h"
#include "web/WebStringGrid.h"
#include "web/WebWindow.h"

namespace web {

// The numbers the page's script knows the controls by.
enum ControlId : int {
  kVoltId = 0,
  kWattId,
  kOhmId,
  kAmpereId,
  kCalculateId,
  kCopyId,
  kGridId,
  kGroupBoxId,
  kFirstLabelId,
};

class WebFormControls final : public controls::FormControls {
 public:
  // Builds the page's elements as the form definition creates the controls.
  WebFormControls();
  WebFormControls(const WebFormControls&) = delete;
  WebFormControls& operator=(const WebFormControls&) = delete;

  WebEdit& VoltEdt() override { return volt_; }
  WebEdit& WattEdt() override { return watt_; }
  WebEdit& OhmEdt() override { return ohm_; }
  WebEdit& AmpereEdt() override { return ampere_; }
  WebButton& CalculateBtn() override { return calculate_; }
  WebButton& CopyBtn() override { return copy_; }
  WebStringGrid& ResultGrid() override { return grid_; }
  controls::Control* ActiveControl() const override { return window_.ActiveControl(); }

  void SetEventBoundary(controls::EventBoundary* boundary) { window_.SetEventBoundary(boundary); }
  WebWindow& Window() { return window_; }

  // The control with that number, or nullptr.
  WebEdit* EditById(int id);
  WebButton* ButtonById(int id);
  controls::Control* ControlById(int id);

  // The window becomes active: the focus goes to the first enabled control in tab order.
  void Activate();

 private:
  // Declared first: the elements exist before the controls write to them.
  struct Elements {
    Elements();
  } elements_;
  WebWindow window_;
  WebEdit volt_{window_, kVoltId};
  WebEdit watt_{window_, kWattId};
  WebEdit ohm_{window_, kOhmId};
  WebEdit ampere_{window_, kAmpereId};
  WebButton calculate_{window_, kCalculateId, false};
  WebButton copy_{window_, kCopyId, false};
  WebStringGrid grid_{kGridId};
};

}  // namespace web
