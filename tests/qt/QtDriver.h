#pragma once
// The conformance driver for the real widgets: the window's controls as the form definition
// creates them, and a user who types, pastes and clicks through Qt's own events.

#include <memory>

#include "conformance/ControlsDriver.h"
#include "conformance/FailingBoundary.h"
#include "qt/MainWindow.h"

namespace ui_test {

class QtDriver final : public conformance::ControlsDriver {
 public:
  QtDriver();

  qtui::MainWindow& Controls() override { return *window_; }
  void TypeChar(controls::Edit& edit, char16_t key) override;
  void Paste(controls::Edit& edit, std::u16string_view text) override;
  void SelectAll(controls::Edit& edit) override;
  void SetCaret(controls::Edit& edit, int position) override;
  void Click(controls::Button& button) override;

 private:
  conformance::FailingBoundary boundary_;
  std::unique_ptr<qtui::MainWindow> window_;
};

}  // namespace ui_test
