#pragma once
// The window conformance driver for the native window: Win32MainWindow built from the form
// definition, read through its child windows, activated, deactivated and moved between DPIs.

#include <memory>

#include "conformance/FailingBoundary.h"
#include "conformance/WindowDriver.h"
#include "win32/Win32MainWindow.h"

namespace win32_test {

class Win32WindowDriver final : public conformance::WindowDriver {
 public:
  Win32WindowDriver();

  win32ui::Win32MainWindow& Controls() override { return *window_; }
  std::u16string WindowCaption() override;
  controls::LayoutRect Rect(controls::ControlId id) override;
  std::u16string Caption(controls::ControlId id) override;
  std::u16string AccessibleName(controls::ControlId id) override;
  bool Enabled(controls::ControlId id) override;
  std::vector<controls::ControlId> TabChain() override;
  void Activate() override;
  void DeactivateAndReactivate() override;
  void ShowAndCloseBox() override;
  bool RowInView(int row) override;

  void ChangeDpi(int dpi) override { window_->ChangeDpi(dpi); }
  int ClientWidth() override;
  int ClientHeight() override;
  int FontHeight() override { return window_->FontHeight(); }
  int DefaultColWidth() override { return window_->ResultGrid().DefaultColWidth(); }
  int RowHeight() override { return window_->ResultGrid().RowHeight(); }

 private:
  HWND Handle(controls::ControlId id) const;

  conformance::FailingBoundary boundary_;
  std::unique_ptr<win32ui::Win32MainWindow> window_;
};

}  // namespace win32_test
