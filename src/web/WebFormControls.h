#pragma once
// The window's controls on the page, built from the form definition (controls/FormDefinition.h):
// four text inputs with their labels, "Calculate", the group box with the result table and "Copy
// to Clipboard". The page's script knows each control by its number in the definition.

#include "controls/FormControls.h"
#include "controls/FormDefinition.h"
#include "web/WebButton.h"
#include "web/WebEdit.h"
#include "web/WebStringGrid.h"
#include "web/WebWindow.h"

namespace web {

// The number the page's script knows a control by.
constexpr int PageId(controls::ControlId id) {
  return static_cast<int>(id);
}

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
  // The number of the control that holds the focus, or kWindowId.
  int ActiveId();

 private:
  // Declared first: the elements exist before the controls write to them.
  struct Elements {
    Elements();
  } elements_;
  WebWindow window_;
  WebEdit volt_{window_, PageId(controls::ControlId::VoltEdt)};
  WebEdit watt_{window_, PageId(controls::ControlId::WattEdt)};
  WebEdit ohm_{window_, PageId(controls::ControlId::OhmEdt)};
  WebEdit ampere_{window_, PageId(controls::ControlId::AmpereEdt)};
  WebButton calculate_{window_, PageId(controls::ControlId::CalculateBtn), false};
  WebButton copy_{window_, PageId(controls::ControlId::CopyBtn), false};
  WebStringGrid grid_{PageId(controls::ControlId::ResultGrid)};
};

}  // namespace web
