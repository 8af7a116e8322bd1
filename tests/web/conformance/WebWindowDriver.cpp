#include "WebWindowDriver.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "web/PageEvents.h"

// clang-format off
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(void, clear_page, (), { document.getElementById("window").replaceChildren(); });
// Where the element is drawn, relative to its parent's outer edge, in the window's own pixels
// (the page may scale the window down to a narrow screen).
EM_JS(void, element_rect, (int id, int* out), {
  const element = document.getElementById("control-" + id);
  const window = document.getElementById("window");
  const scale = window.getBoundingClientRect().width / window.offsetWidth;
  const shown = element.getBoundingClientRect();
  const parent = element.parentElement.getBoundingClientRect();
  const values = [shown.left - parent.left, shown.top - parent.top, shown.width, shown.height];
  values.forEach((value, i) => { HEAP32[(out >> 2) + i] = Math.round(value / scale); });
});
// A text of the page as UTF-16 in the module's memory, freed by the caller.
EM_JS(char16_t*, page_text, (int what, int id, int* length), {
  const element = document.getElementById("control-" + id);
  let text = "";
  if (what === 0) {
    text = document.title;
  } else if (what === 1) {
    const caption = document.getElementById("control-" + id + "-caption");
    text = (caption || element).textContent;
  } else {
    const named = element.classList.contains("grid") ? element.querySelector("table") : element;
    text = named.getAttribute("aria-label") || "";
  }
  const address = _malloc(Math.max(2, text.length * 2));
  for (let i = 0; i < text.length; ++i) HEAPU16[(address >> 1) + i] = text.charCodeAt(i);
  HEAP32[length >> 2] = text.length;
  return address;
});
EM_JS(int, element_enabled, (int id), {
  const element = document.getElementById("control-" + id);
  const table = element.classList.contains("grid") ? element.querySelector("table") : null;
  if (table) return table.getAttribute("aria-disabled") === "true" ? 0 : 1;
  return element.disabled ? 0 : 1;
});
// The controls in the page's order, which is the order Tab follows; labels and group boxes are
// no stops.
EM_JS(int, tab_order, (int* out, int capacity), {
  const stops = Array.from(document.querySelectorAll("#window [data-control]"))
                    .filter((e) => !e.classList.contains("group"));
  stops.slice(0, capacity).forEach((e, i) => { HEAP32[(out >> 2) + i] = Number(e.dataset.control); });
  return stops.length;
});
// The browser gives the focus back to the element that had it when the window is active again.
EM_JS(void, reactivate, (), {
  const element = document.activeElement;
  element.blur();
  element.focus();
  element.dispatchEvent(new FocusEvent("focusin", {bubbles: true}));
});
EM_JS(void, show_and_close_box, (), {
  Module.kestrinPage.showBox("Kestrin", "box", false);
  Module.kestrinPage.showNextBox();
  document.querySelector("dialog[open] .buttons button").click();
});
// What the page shows once the program's handler has returned.
EM_JS(int, row_in_view, (int id, int row), {
  Module.kestrinPage.scrollDue();
  const scroller = document.getElementById("control-" + id);
  const rows = scroller.querySelector("table").rows;
  const view = scroller.getBoundingClientRect();
  const top = view.top + scroller.clientTop;
  const bottom = top + scroller.clientHeight;
  const shown = rows[row].getBoundingClientRect();
  // Row 0 stays at the top; a later row must not lie behind it either.
  const below = row === 0 ? top : rows[0].getBoundingClientRect().bottom;
  return shown.top >= below - 0.5 && shown.bottom <= bottom + 0.5 ? 1 : 0;
});
// NOLINTEND
// clang-format on

namespace conformance {

namespace {

std::u16string PageText(int what, controls::ControlId id) {
  int length = 0;
  char16_t* text = page_text(what, web::PageId(id), &length);
  std::u16string result(text, static_cast<std::size_t>(length));
  std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): the page allocated it with malloc
  return result;
}

}  // namespace

WebWindowDriver::WebWindowDriver() {
  clear_page();
  controls_ = std::make_unique<web::WebFormControls>(boundary_);
  web::SetPageTarget(controls_.get());
}

WebWindowDriver::~WebWindowDriver() {
  web::SetPageTarget(nullptr);
  clear_page();
}

std::u16string WebWindowDriver::WindowCaption() {
  return PageText(0, controls::ControlId::Label1);
}

controls::LayoutRect WebWindowDriver::Rect(controls::ControlId id) {
  int values[4] = {};
  element_rect(web::PageId(id), values);
  return {values[0], values[1], values[2], values[3]};
}

std::u16string WebWindowDriver::Caption(controls::ControlId id) {
  return PageText(1, id);
}

std::u16string WebWindowDriver::AccessibleName(controls::ControlId id) {
  return PageText(2, id);
}

bool WebWindowDriver::Enabled(controls::ControlId id) {
  return element_enabled(web::PageId(id)) != 0;
}

std::vector<controls::ControlId> WebWindowDriver::TabChain() {
  int ids[controls::kControlCount] = {};
  const int count = tab_order(ids, static_cast<int>(controls::kControlCount));
  std::vector<controls::ControlId> chain;
  for (int i = 0; i < count && i < static_cast<int>(controls::kControlCount); ++i) {
    chain.push_back(static_cast<controls::ControlId>(ids[i]));
  }
  return chain;
}

void WebWindowDriver::DeactivateAndReactivate() {
  reactivate();
}

void WebWindowDriver::ShowAndCloseBox() {
  show_and_close_box();
}

bool WebWindowDriver::RowInView(int row) {
  return row_in_view(web::PageId(controls::ControlId::ResultGrid), row) != 0;
}

}  // namespace conformance
