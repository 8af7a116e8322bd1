#pragma once
// The window's controls on the page, built from the form definition (controls/FormDefinition.h):
// four text inputs with their labels, "Calculate", the group box with the result table and "Copy
// to Clipboard". The page's script knows each control by its number in the definition.

#include "controls/EventBoundary.h"
#include "controls/FormControls.h"
#include "controls/FormDefinition.h"
#include "web/WebButton.h"
#include "web/WebEdit.h"
#include "web/WebStringGrid.h"
#include "web/WebWindow.h"

namespace web {

class WebFormControls final : public controls::FormControls {
 public:
  // Builds the page's elements as the form definition creates the controls; user actions run
  // their handlers through the boundary.
  explicit WebFormControls(controls::EventBoundary& boundary);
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

  WebWindow& Window() { return window_; }

  // The control with that page number, or nullptr.
  controls::Control* ControlByPageId(int id);
  WebEdit* EditByPageId(int id);
  WebButton* ButtonByPageId(int id);
  // The page number of the control that holds the focus, or kWindowId.
  int ActivePageId();

 private:
  // Declared first: the elements exist before the controls write to them.
  struct Elements {
    Elements();
  } elements_;
  WebWindow window_;
  WebEdit volt_{window_, controls::ControlId::VoltEdt};
  WebEdit watt_{window_, controls::ControlId::WattEdt};
  WebEdit ohm_{window_, controls::ControlId::OhmEdt};
  WebEdit ampere_{window_, controls::ControlId::AmpereEdt};
  WebButton calculate_{window_, controls::ControlId::CalculateBtn};
  WebButton copy_{window_, controls::ControlId::CopyBtn};
  WebStringGrid grid_{PageId(controls::ControlId::ResultGrid)};
};

}  // namespace web
