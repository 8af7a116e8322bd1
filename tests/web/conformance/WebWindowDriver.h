#pragma once
// The window conformance driver for the page: the window's elements built from the form
// definition, read back from the DOM as the browser lays them out, and the browser's part of
// an activation and a box done with the events the browser sends.

#include <memory>

#include "conformance/FailingBoundary.h"
#include "conformance/WindowDriver.h"
#include "web/WebFormControls.h"

namespace conformance {

class WebWindowDriver final : public WindowDriver {
 public:
  WebWindowDriver();
  ~WebWindowDriver() override;
  WebWindowDriver(const WebWindowDriver&) = delete;
  WebWindowDriver& operator=(const WebWindowDriver&) = delete;

  web::WebFormControls& Controls() override { return *controls_; }

  std::u16string WindowCaption() override;
  controls::LayoutRect Rect(controls::ControlId id) override;
  std::u16string Caption(controls::ControlId id) override;
  std::u16string AccessibleName(controls::ControlId id) override;
  bool Enabled(controls::ControlId id) override;
  std::vector<controls::ControlId> TabChain() override;

  void Activate() override { controls_->Activate(); }
  void DeactivateAndReactivate() override;
  void ShowAndCloseBox() override;
  bool RowInView(int row) override;

 private:
  FailingBoundary boundary_;
  std::unique_ptr<web::WebFormControls> controls_;
};

}  // namespace conformance
