/*
 * Carries calls from C++ to the page's script, one thin wrapper for each JavaScript function. Text
 * crosses as an address and a count and is turned into a script string before the page object's
 * method is called; flags and element kinds cross as plain integers. Nothing is returned, so the
 * C++ side learns nothing about the page from these calls. Module.kestrinPage must exist before
 * the first of them, as the script bodies use it without a check.
 */
#include "web/PageBridge.h"

#include <emscripten/emscripten.h>

// Each call hands the script UTF-16 code units by address and count, which it reads from the
// module's memory (page.js, kestrinText).
// NOLINTBEGIN: the EM_JS bodies are JavaScript.
EM_JS(void, js_set_window,
      (const char16_t* caption, int captionLength, int width, int height, const char16_t* font,
       int fontLength, int fontHeight),
      {
        Module.kestrinPage.setWindow(kestrinText(caption, captionLength), width, height,
                                     kestrinText(font, fontLength), fontHeight);
      });
// Each count belongs to the pointer just before it: length to text, nameLength to name. Swapping
// two of these integers would still compile, so keep this list, the body and the wrapper's call in
// the same order.
EM_JS(void, js_create_element,
      (int id, int kind, int parent, int left, int top, int width, int height, const char16_t* text,
       int length, const char16_t* name, int nameLength),
      {
        Module.kestrinPage.createElement(id, kind, parent, left, top, width, height,
                                         kestrinText(text, length), kestrinText(name, nameLength));
      });
EM_JS(void, js_set_value, (int id, const char16_t* text, int length, int caret),
      { Module.kestrinPage.setValue(id, kestrinText(text, length), caret); });
// The flag arrives as a number; the comparison gives the page a real boolean.
EM_JS(void, js_set_disabled, (int id, int disabled),
      { Module.kestrinPage.setDisabled(id, disabled != 0); });
EM_JS(void, js_focus, (int id), { Module.kestrinPage.focus(id); });
EM_JS(void, js_set_grid_row_count, (int id, int rows),
      { Module.kestrinPage.setGridRowCount(id, rows); });
EM_JS(void, js_set_grid_col_count, (int id, int cols),
      { Module.kestrinPage.setGridColCount(id, cols); });
EM_JS(void, js_set_grid_col_width, (int id, int col, int width),
      { Module.kestrinPage.setGridColWidth(id, col, width); });
EM_JS(void, js_set_grid_row_height, (int id, int height),
      { Module.kestrinPage.setGridRowHeight(id, height); });
EM_JS(void, js_set_grid_cell, (int id, int col, int row, const char16_t* text, int length),
      { Module.kestrinPage.setGridCell(id, col, row, kestrinText(text, length)); });
EM_JS(void, js_show_box,
      (const char16_t* title, int titleLength, const char16_t* text, int length, int error), {
        Module.kestrinPage.showBox(kestrinText(title, titleLength), kestrinText(text, length),
                                   error != 0);
      });
EM_JS(void, js_write_clipboard, (const char16_t* text, int length),
      { Module.kestrinPage.writeClipboard(kestrinText(text, length)); });
EM_JS(void, js_announce, (const char16_t* text, int length),
      { Module.kestrinPage.announce(kestrinText(text, length)); });
// NOLINTEND

namespace web::page {

namespace {

// Counts UTF-16 code units, not bytes or characters: a character outside the basic plane, stored
// as a surrogate pair, counts as 2. The count is what bounds the text, so a view needs no
// terminating null.
int Length(std::u16string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

void SetWindow(std::u16string_view caption, int clientWidth, int clientHeight,
               std::u16string_view fontName, int fontHeight) {
  js_set_window(caption.data(), Length(caption), clientWidth, clientHeight, fontName.data(),
                Length(fontName), fontHeight);
}

void CreateElement(int id, ElementKind kind, int parent, const controls::LayoutRect& rect,
                   std::u16string_view caption, std::u16string_view accessibleName) {
  // The kind crosses as its enumerator's number, so the page must use the same numbering as
  // ElementKind. The rectangle is passed as four integers, left and top before width and height.
  js_create_element(id, static_cast<int>(kind), parent, rect.left, rect.top, rect.width,
                    rect.height, caption.data(), Length(caption), accessibleName.data(),
                    Length(accessibleName));
}

void SetValue(int id, std::u16string_view text, int caret) {
  // Text and caret go in one call, so the page gets both together.
  js_set_value(id, text.data(), Length(text), caret);
}

void SetDisabled(int id, bool disabled) {
  js_set_disabled(id, disabled ? 1 : 0);
}

void Focus(int id) {
  js_focus(id);
}

void SetGridRowCount(int id, int rows) {
  js_set_grid_row_count(id, rows);
}

void SetGridColCount(int id, int cols) {
  js_set_grid_col_count(id, cols);
}

void SetGridColWidth(int id, int col, int width) {
  js_set_grid_col_width(id, col, width);
}

void SetGridRowHeight(int id, int height) {
  js_set_grid_row_height(id, height);
}

void SetGridCell(int id, int col, int row, std::u16string_view text) {
  // The column comes before the row here and in the script, as in the grid store's Cell.
  js_set_grid_cell(id, col, row, text.data(), Length(text));
}

void ShowBox(std::u16string_view title, std::u16string_view text, bool error) {
  // No answer comes back from the page, so a caller can't learn from this call how the box was
  // closed.
  js_show_box(title.data(), Length(title), text.data(), Length(text), error ? 1 : 0);
}

void WriteClipboard(std::u16string_view text) {
  // The page gets the text but reports no outcome: a write the browser refuses is not visible to
  // the caller.
  js_write_clipboard(text.data(), Length(text));
}

void Announce(std::u16string_view text) {
  js_announce(text.data(), Length(text));
}

}  // namespace web::page
