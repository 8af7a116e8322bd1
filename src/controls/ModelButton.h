#pragma once
// A push button without a window.

#include "controls/Button.h"
#include "controls/ModelWindow.h"

namespace controls {

class ModelButton final : public Button {
 public:
  ModelButton(ModelWindow& window, bool enabled) : window_(window), enabled_(enabled) {}
  ModelButton(const ModelButton&) = delete;
  ModelButton& operator=(const ModelButton&) = delete;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override;
  void SetFocus() override;
  bool Focused() const override { return window_.ActiveControl() == this; }

  // The user's click: only an enabled button takes it; it takes the focus, then runs OnClick.
  // Returns whether the click was taken.
  bool Click();

 private:
  ModelWindow& window_;
  bool enabled_;
};

}  // namespace controls
