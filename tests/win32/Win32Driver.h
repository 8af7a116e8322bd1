#pragma once
// The conformance driver for the native controls: the window's controls as the form definition
// creates them, and a user who types, pastes and clicks through the controls' own messages.

#include <memory>

#include "conformance/ControlsDriver.h"
#include "conformance/FailingBoundary.h"
#include "win32/Win32MainWindow.h"

namespace win32_test {

class Win32Driver final : public conformance::ControlsDriver {
 public:
  Win32Driver();

  win32ui::Win32MainWindow& Controls() override { return *window_; }
  void TypeChar(controls::Edit& edit, char16_t key) override;
  void Paste(controls::Edit& edit, std::u16string_view text) override;
  void SelectAll(controls::Edit& edit) override;
  void SetCaret(controls::Edit& edit, int position) override;
  void Click(controls::Button& button) override;

 private:
  conformance::FailingBoundary boundary_;
  std::unique_ptr<win32ui::Win32MainWindow> window_;
};

}  // namespace win32_test
