/*
 * Applies focus and enabling changes to the model first, then to the page.
 */
#include "web/WebWindow.h"

#include "web/PageBridge.h"

namespace web {

void WebWindow::ApplyEnabled(controls::Control& control, int id, bool& enabled, bool value) {
  if (value == enabled) {
    return;
  }
  // Read before the model changes, which may move the focus.
  const bool hadFocus = model_.ActiveControl() == &control;
  model_.ApplyEnabled(control, enabled, value);
  if (hadFocus) {
    page::Focus(kWindowId);
  }
  page::SetDisabled(id, !value);
}

void WebWindow::Focus(controls::Control& control, int id, bool enabled) {
  // If this throws, the page's focus stays put.
  model_.Focus(control, enabled);
  page::Focus(id);
}

}  // namespace web
