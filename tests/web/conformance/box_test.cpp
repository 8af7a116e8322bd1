// The page's boxes as the program asks for them.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "web/WebMessageDialogs.h"

// clang-format off
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(void, show_next_box, (), { Module.kestrinPage.showNextBox(); });
// The open box's accessible name (the element that labels it) and its message, joined by a
// newline, as UTF-16 freed by the caller; then the box is closed.
EM_JS(char16_t*, read_and_close_box, (int* length), {
  const box = document.querySelector("dialog[open]");
  const name = box ? document.getElementById(box.getAttribute("aria-labelledby")).textContent : "";
  const message = box ? box.querySelector(".message").textContent : "";
  if (box) box.querySelector(".buttons button").click();
  const text = name + "\n" + message;
  const address = _malloc(Math.max(2, text.length * 2));
  for (let i = 0; i < text.length; ++i) HEAPU16[(address >> 1) + i] = text.charCodeAt(i);
  HEAP32[length >> 2] = text.length;
  return address;
});
// NOLINTEND
// clang-format on

namespace {

std::u16string ReadAndCloseBox() {
  int length = 0;
  char16_t* text = read_and_close_box(&length);
  std::u16string result(text, static_cast<std::size_t>(length));
  std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): the page allocated it with malloc
  return result;
}

TEST(WebBoxes, EachBoxIsNamedByTheTitleTheProgramGivesIt) {
  web::WebMessageDialogs dialogs;
  dialogs.SetTitle(u"kestrin-test");
  dialogs.ShowError(u"'x' is not a valid floating point value.");
  show_next_box();
  EXPECT_EQ(ReadAndCloseBox(), u"kestrin-test\n'x' is not a valid floating point value.");
  dialogs.SetTitle(u"Other");
  dialogs.ShowMessagePos(u"Result list is copied to Clipboard", -1, -1);
  show_next_box();
  EXPECT_EQ(ReadAndCloseBox(), u"Other\nResult list is copied to Clipboard");
}

}  // namespace
