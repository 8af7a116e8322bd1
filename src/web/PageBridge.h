#pragma once
// The calls from the program into the page's script (page.js): every change of what the page
// shows goes through here, by control number. The script owns the DOM; the program owns the rules.

#include <string_view>

#include "controls/FormDefinition.h"
#include "controls/FormLayout.h"

namespace web {

// The kinds of element the page builds a control from.
enum class ElementKind { Label = 1, Edit = 2, Button = 3, GroupBox = 4, Grid = 5 };

// The window itself, where the focus rests when no control holds it.
inline constexpr int kWindowId = -1;

// The number the page's script knows a control by.
constexpr int PageId(controls::ControlId id) {
  return static_cast<int>(id);
}

namespace page {

// The window: its caption (the page's title and the name of its main landmark), its client size
// in CSS pixels and its font, by name and character height in CSS pixels.
void SetWindow(std::u16string_view caption, int clientWidth, int clientHeight,
               std::u16string_view fontName, int fontHeight);
// An element at its place inside its parent (kWindowId or a group box), in CSS pixels at 96 DPI,
// with its caption and, where the caption does not name it, its accessible name.
void CreateElement(int id, ElementKind kind, int parent, const controls::LayoutRect& rect,
                   std::u16string_view caption, std::u16string_view accessibleName);
void SetValue(int id, std::u16string_view text, int caret);
void SetDisabled(int id, bool disabled);
// Moves the keyboard focus to the control, or to the window for kWindowId.
void Focus(int id);
void SetGridRowCount(int id, int rows);
void SetGridColCount(int id, int cols);
void SetGridColWidth(int id, int col, int width);
void SetGridRowHeight(int id, int height);
void SetGridCell(int id, int col, int row, std::u16string_view text);
// Queues a modal box with its title; boxes show one after another.
void ShowBox(std::u16string_view title, std::u16string_view text, bool error);
// Starts writing the text to the system clipboard; a refusal comes back as
// kestrin_clipboard_failed.
void WriteClipboard(std::u16string_view text);
void Announce(std::u16string_view text);

}  // namespace page
}  // namespace web
