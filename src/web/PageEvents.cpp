// The page's entry points: the script (page.js) hands every user action on a control to the
// program, by the control's number. Texts arrive as UTF-16 code units. Compiled into each module
// that has a page (the site, the conformance tests), so that the exports are kept.

#include "web/PageEvents.h"

#include <emscripten/emscripten.h>

#include <string_view>

#include "web/PageBridge.h"
#include "web/WebClipboard.h"

namespace web {

namespace {

WebFormControls* target = nullptr;

std::u16string_view Text(const char16_t* text, int length) {
  return {text, static_cast<std::size_t>(length)};
}

WebEdit* Edit(int id) {
  return target != nullptr ? target->EditByPageId(id) : nullptr;
}

}  // namespace

void SetPageTarget(WebFormControls* controls) {
  target = controls;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void kestrin_type(int id, const char16_t* text, int length, int selStart,
                                       int selEnd) {
  if (web::WebEdit* edit = web::Edit(id)) {
    edit->UserType(web::Text(text, length), selStart, selEnd);
  }
}

EMSCRIPTEN_KEEPALIVE void kestrin_paste(int id, const char16_t* text, int length, int selStart,
                                        int selEnd) {
  if (web::WebEdit* edit = web::Edit(id)) {
    edit->UserPaste(web::Text(text, length), selStart, selEnd);
  }
}

EMSCRIPTEN_KEEPALIVE void kestrin_edited(int id, const char16_t* text, int length) {
  if (web::WebEdit* edit = web::Edit(id)) {
    edit->UserEdited(web::Text(text, length));
  }
}

EMSCRIPTEN_KEEPALIVE void kestrin_click(int id) {
  if (web::WebButton* button = web::target != nullptr ? web::target->ButtonByPageId(id) : nullptr) {
    button->UserClick();
  }
}

// The focus moved to a control (-1: to something that is none of them).
EMSCRIPTEN_KEEPALIVE void kestrin_focus(int id) {
  if (web::target != nullptr) {
    web::target->Window().TakeUserFocus(web::target->ControlByPageId(id));
  }
}

// The control that should hold the focus once a box closes: -1 for the window.
EMSCRIPTEN_KEEPALIVE int kestrin_active_control() {
  return web::target != nullptr ? web::target->ActivePageId() : web::kWindowId;
}

EMSCRIPTEN_KEEPALIVE void kestrin_clipboard_refused(const char16_t* reason, int length) {
  const std::u16string_view text = web::Text(reason, length);
  if (web::target != nullptr) {
    web::target->Window().Boundary().Dispatch([text] { web::WebClipboard::ReportRefusal(text); });
  }
}

}  // extern "C"
