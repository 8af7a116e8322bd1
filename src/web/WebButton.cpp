/*
 * Turns a press on an enabled button into focus, then OnClick through the window's dispatch.
 */
#include "web/WebButton.h"

#include "web/PageBridge.h"

namespace web {

void WebButton::UserClick() {
  if (!enabled_) {
    return;
  }
  window_.TakeUserFocus(this);
  page::Focus(id_);
  window_.DispatchUserAction([this] {
    if (OnClick) {
      OnClick();
    }
  });
}

}  // namespace web
