#pragma once
// The shared control rules on the page's controls in the browser: each driver builds a fresh set
// of elements, and the user's actions are DOM events on them, as the browser sends them.

#include <memory>
#include <string_view>

#include "conformance/ControlsDriver.h"
#include "conformance/FailingBoundary.h"
#include "web/WebFormControls.h"

namespace conformance {

class WebDriver final : public ControlsDriver {
 public:
  WebDriver();
  ~WebDriver() override;
  WebDriver(const WebDriver&) = delete;
  WebDriver& operator=(const WebDriver&) = delete;

  controls::FormControls& Controls() override { return *controls_; }
  void TypeChar(controls::Edit& edit, char16_t key) override;
  void Paste(controls::Edit& edit, std::u16string_view text) override;
  void SelectAll(controls::Edit& edit) override;
  void SetCaret(controls::Edit& edit, int position) override;
  void Click(controls::Button& button) override;

 private:
  FailingBoundary boundary_;
  std::unique_ptr<web::WebFormControls> controls_;
};

}  // namespace conformance
