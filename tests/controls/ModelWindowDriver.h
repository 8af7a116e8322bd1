#pragma once
// The window conformance driver for the control model: the model has no captions, labels or
// group box of its own, so those read as the definition it is built from; its geometry, focus
// and enabled flags are its own.

#include "conformance/WindowDriver.h"
#include "controls/ModelFormControls.h"

namespace model_test {

class ModelWindowDriver final : public conformance::WindowDriver {
 public:
  controls::ModelFormControls& Controls() override { return form_; }

  std::u16string WindowCaption() override {
    return std::u16string(controls::kForm1.window.caption);
  }
  controls::LayoutRect Rect(controls::ControlId id) override { return form_.Geometry().Rect(id); }
  std::u16string Caption(controls::ControlId id) override {
    return std::u16string(controls::kForm1.Control(id).caption);
  }
  std::u16string AccessibleName(controls::ControlId id) override {
    return std::u16string(controls::kForm1.Control(id).accessibleName);
  }
  bool Enabled(controls::ControlId id) override {
    const controls::Control* control = form_.ControlFor(id);
    return control != nullptr ? control->Enabled() : controls::kForm1.Control(id).enabled;
  }
  std::vector<controls::ControlId> TabChain() override {
    return controls::TabSequence(controls::kForm1);
  }

  void Activate() override { form_.Activate(); }
  // The model's focus does not follow the activation: nothing moves it.
  void DeactivateAndReactivate() override {}
  void ShowAndCloseBox() override {}
  bool RowInView(int /*row*/) override { return false; }  // no view: not in that suite

  void ChangeDpi(int dpi) override { form_.ChangeDpi(dpi); }
  int ClientWidth() override { return form_.Geometry().ClientWidth(); }
  int ClientHeight() override { return form_.Geometry().ClientHeight(); }
  int FontHeight() override { return form_.Geometry().FontHeight(); }
  int DefaultColWidth() override { return form_.Geometry().DefaultColWidth(); }
  int RowHeight() override { return form_.Geometry().RowHeight(); }

 private:
  controls::ModelFormControls form_;
};

}  // namespace model_test
