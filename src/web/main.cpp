// The site's module: the script (page.js) starts the program once the module runs, and tells it
// when the browser's language changes.

#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <string_view>

#include "form/ApplicationErrorText.h"
#include "web/PageBridge.h"
#include "web/PageEvents.h"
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

// Starts the program with the decimal separator of the browser's language. A separator that
// cannot be used stops the start, as on the desktop: the "Application Error" box says why, and
// the result is 0.
EMSCRIPTEN_KEEPALIVE int kestrin_start(const char16_t* separator, int length) {
  try {
    Program() = std::make_unique<web::WebKestrin>(Text(separator, length));
  } catch (const std::exception& error) {
    web::page::ShowBox(form::kApplicationErrorTitle,
                       form::ApplicationErrorText(error, web::WebKestrin::Title()), true);
    return 0;
  }
  web::SetPageTarget(&Program()->Controls());
  return 1;
}

EMSCRIPTEN_KEEPALIVE void kestrin_language_changed(const char16_t* separator, int length) {
  if (Program()) {
    Program()->FollowLanguage(Text(separator, length));
  }
}

}  // extern "C"
