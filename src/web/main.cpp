// The page's entry points: the script (page.js) starts the program and hands it every user
// action on a control, by the control's number. Texts arrive as UTF-16 code units.

#include <emscripten/emscripten.h>

#include <memory>
#include <string_view>

#include "web/PageBridge.h"
#include "web/WebClipboard.h"
#include "web/WebKestrin.h"

namespace {

std::unique_ptr<web::WebKestrin>& Program() {
  static std::unique_ptr<web::WebKestrin> program;
  return program;
}

std::u16string_view Text(const char16_t* text, int length) {
  return {text, static_cast<std::size_t>(length)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kestrin_start(int decimalSeparator) {
  Program() = std::make_unique<web::WebKestrin>(static_cast<char16_t>(decimalSeparator));
}

EMSCRIPTEN_KEEPALIVE void kestrin_language_changed(int decimalSeparator) {
  web::WebKestrin::FollowLanguage(static_cast<char16_t>(decimalSeparator));
}

EMSCRIPTEN_KEEPALIVE void kestrin_type(int id, const char16_t* text, int length, int selStart,
                                       int selEnd) {
  if (web::WebEdit* edit = Program()->Controls().EditById(id)) {
    edit->UserType(Text(text, length), selStart, selEnd);
  }
}

EMSCRIPTEN_KEEPALIVE void kestrin_paste(int id, const char16_t* text, int length, int selStart,
                                        int selEnd) {
  if (web::WebEdit* edit = Program()->Controls().EditById(id)) {
    edit->UserPaste(Text(text, length), selStart, selEnd);
  }
}

EMSCRIPTEN_KEEPALIVE void kestrin_edited(int id, const char16_t* text, int length) {
  if (web::WebEdit* edit = Program()->Controls().EditById(id)) {
    edit->UserEdited(Text(text, length));
  }
}

EMSCRIPTEN_KEEPALIVE void kestrin_click(int id) {
  if (web::WebButton* button = Program()->Controls().ButtonById(id)) {
    button->UserClick();
  }
}

// The focus moved to a control (-1: to something that is none of them).
EMSCRIPTEN_KEEPALIVE void kestrin_focus(int id) {
  web::WebFormControls& controls = Program()->Controls();
  controls.Window().TakeUserFocus(controls.ControlById(id));
}

// The control that should hold the focus once a box closes: -1 for the window.
EMSCRIPTEN_KEEPALIVE int kestrin_active_control() {
  web::WebFormControls& controls = Program()->Controls();
  for (int id = web::kVoltId; id <= web::kCopyId; ++id) {
    if (controls.ControlById(id) == controls.ActiveControl()) {
      return id;
    }
  }
  return web::kWindowId;
}

EMSCRIPTEN_KEEPALIVE void kestrin_clipboard_refused(const char16_t* reason, int length) {
  const std::u16string_view text = Text(reason, length);
  Program()->Application().Dispatch([text] { web::WebClipboard::ReportRefusal(text); });
}

}  // extern "C"
