// The site's module: the script (page.js) starts the program once the module runs, and tells it
// when the browser's language changes.

#include <emscripten/emscripten.h>

#include <memory>

#include "web/PageEvents.h"
#include "web/WebKestrin.h"

namespace {

std::unique_ptr<web::WebKestrin>& Program() {
  static std::unique_ptr<web::WebKestrin> program;
  return program;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kestrin_start(int decimalSeparator) {
  Program() = std::make_unique<web::WebKestrin>(static_cast<char16_t>(decimalSeparator));
  web::SetPageTarget(&Program()->Controls());
}

EMSCRIPTEN_KEEPALIVE void kestrin_language_changed(int decimalSeparator) {
  web::WebKestrin::FollowLanguage(static_cast<char16_t>(decimalSeparator));
}

}  // extern "C"
