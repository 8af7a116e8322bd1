#pragma once
// The window conformance driver for the Qt window: the MainWindow built from the form
// definition, read through its widgets, activated and deactivated on the offscreen platform.

#include <QWidget>
#include <memory>

#include "conformance/FailingBoundary.h"
#include "conformance/WindowDriver.h"
#include "qt/MainWindow.h"

namespace ui_test {

class QtWindowDriver final : public conformance::WindowDriver {
 public:
  QtWindowDriver();

  qtui::MainWindow& Controls() override { return *window_; }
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

 private:
  QWidget& Widget(controls::ControlId id) const;
  void ActivateAgain();

  conformance::FailingBoundary boundary_;
  std::unique_ptr<qtui::MainWindow> window_;
};

}  // namespace ui_test
