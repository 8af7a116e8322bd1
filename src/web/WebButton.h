#pragma once
// A push button on an HTML button: the browser presses it by click, Enter and Space.

#include "controls/Button.h"
#include "controls/FormDefinition.h"
#include "web/PageBridge.h"
#include "web/WebWindow.h"

namespace web {

class WebButton final : public controls::Button {
 public:
  WebButton(WebWindow& window, controls::ControlId id)
      : window_(window), id_(PageId(id)), enabled_(controls::kForm1.Control(id).enabled) {}
  WebButton(const WebButton&) = delete;
  WebButton& operator=(const WebButton&) = delete;

  int Id() const { return id_; }

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override { window_.ApplyEnabled(*this, id_, enabled_, value); }
  void SetFocus() override { window_.Focus(*this, id_, enabled_); }
  bool Focused() const override { return window_.ActiveControl() == this; }

  // The user pressed it: an enabled button takes the focus and runs OnClick.
  void UserClick();

 private:
  WebWindow& window_;
  int id_;
  bool enabled_;
};

}  // namespace web
