/*
 * Plays the user for the shared control tests by forwarding each action straight to the model
 * controls of one form, which lives as long as the driver.
 */
#pragma once
// The conformance driver for the control model.

#include "conformance/ControlsDriver.h"
#include "controls/ModelFormControls.h"

namespace model_test {

class ModelDriver final : public conformance::ControlsDriver {
 public:
  controls::ModelFormControls& Controls() override { return form_; }
  void TypeChar(controls::Edit& edit, char16_t key) override { Model(edit).TypeChar(key); }
  void Paste(controls::Edit& edit, std::u16string_view text) override { Model(edit).Paste(text); }
  void SelectAll(controls::Edit& edit) override { Model(edit).SelectAll(); }
  // A selection of length zero is a bare caret.
  void SetCaret(controls::Edit& edit, int position) override {
    Model(edit).SetSelection(position, 0);
  }
  void Click(controls::Button& button) override {
    static_cast<controls::ModelButton&>(button).Click();
  }

 private:
  // The cast is unchecked: passing an Edit that is not a ModelEdit is undefined behaviour.
  static controls::ModelEdit& Model(controls::Edit& edit) {
    return static_cast<controls::ModelEdit&>(edit);
  }
  controls::ModelFormControls form_;
};

}  // namespace model_test
