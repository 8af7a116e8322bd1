#include "WebDriver.h"

#include <emscripten/emscripten.h>

#include "web/PageEvents.h"

// clang-format off
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(void, clear_window, (), { document.getElementById("window").replaceChildren(); });
EM_JS(void, user_type, (int id, int key), {
  const field = document.getElementById("control-" + id);
  field.focus();  // as a click into it; a disabled field takes no focus
  // Backspace reaches the page as the browser's deletion, before the browser applies it.
  const backspace = key === 8;
  field.dispatchEvent(new InputEvent("beforeinput", {
    inputType: backspace ? "deleteContentBackward" : "insertText",
    data: backspace ? null : String.fromCharCode(key), cancelable: true, bubbles: true}));
});
EM_JS(void, user_paste, (int id, const char16_t* text, int length), {
  const field = document.getElementById("control-" + id);
  field.focus();
  const pasted = kestrinText(text, length);
  const data = new DataTransfer();
  data.setData("text/plain", pasted);
  // WebKit drops the DataTransfer a script gives an InputEvent, and keeps its data.
  field.dispatchEvent(new InputEvent("beforeinput", {
    inputType: "insertFromPaste", dataTransfer: data, data: pasted, cancelable: true,
    bubbles: true}));
});
EM_JS(void, user_select, (int id, int start, int end), {
  const field = document.getElementById("control-" + id);
  field.setSelectionRange(start, end < 0 ? field.value.length : end);
});
EM_JS(void, user_click, (int id), { document.getElementById("control-" + id).click(); });
// NOLINTEND
// clang-format on

namespace conformance {

namespace {

int Id(controls::Control& control) {
  if (auto* edit = dynamic_cast<web::WebEdit*>(&control)) {
    return edit->Id();
  }
  return dynamic_cast<web::WebButton&>(control).Id();
}

}  // namespace

WebDriver::WebDriver() {
  clear_window();
  controls_ = std::make_unique<web::WebFormControls>(boundary_);
  web::SetPageTarget(controls_.get());
}

WebDriver::~WebDriver() {
  web::SetPageTarget(nullptr);
  clear_window();
}

void WebDriver::TypeChar(controls::Edit& edit, char16_t key) {
  user_type(Id(edit), key);
}

void WebDriver::Paste(controls::Edit& edit, std::u16string_view text) {
  user_paste(Id(edit), text.data(), static_cast<int>(text.size()));
}

void WebDriver::SelectAll(controls::Edit& edit) {
  user_select(Id(edit), 0, -1);
}

void WebDriver::SetCaret(controls::Edit& edit, int position) {
  user_select(Id(edit), position, position);
}

void WebDriver::Click(controls::Button& button) {
  user_click(Id(button));
}

}  // namespace conformance
