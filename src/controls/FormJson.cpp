/*
 * Builds the JSON text by plain concatenation, without a JSON library. FormJson writes the window
 * with its font and grid, then hands each control to the Control helper, and last resolves the ids
 * of TabSequence to names. Form strings go through JsonString, directly or by way of Ascii, so
 * quoting and escaping happen in one place; numbers, flags and kind names are written as they are.
 */
#include "controls/FormJson.h"

#include <cstdio>

#include "core/Utf.h"

namespace controls {

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "Label";
    case ControlKind::Edit:
      return "Edit";
    case ControlKind::Button:
      return "Button";
    case ControlKind::GroupBox:
      return "GroupBox";
    case ControlKind::StringGrid:
      return "StringGrid";
  }
  // Reached only by a value outside the cases above, which gives an empty kind rather than
  // undefined behaviour.
  return "";
}

// Narrow names are decoded from UTF-8 to UTF-16 first, so that they share JsonString's quoting and
// escaping.
std::string Ascii(std::string_view text) {
  return JsonString(rtl::FromUtf8Lossy(text));
}

std::string Number(int value) {
  return std::to_string(value);
}

// Kind names go in unescaped, so they must stay free of quotes and backslashes. A tabOrder of
// kNoTabStop becomes null; wrapping "null" in std::string gives both arms of that conditional the
// same type.
std::string Control(const ControlDefinition& control) {
  const LayoutRect& r = control.rect;
  return "{\"name\": " + Ascii(control.name) + ", \"kind\": \"" + KindName(control.kind) +
         "\", \"parent\": " + Ascii(control.parent) + ", \"rect\": [" + Number(r.left) + ", " +
         Number(r.top) + ", " + Number(r.width) + ", " + Number(r.height) +
         "], \"caption\": " + JsonString(control.caption) +
         ", \"accessibleName\": " + JsonString(control.accessibleName) +
         ", \"enabled\": " + (control.enabled ? "true" : "false") + ", \"tabOrder\": " +
         (control.tabOrder == kNoTabStop ? std::string("null") : Number(control.tabOrder)) + "}";
}

}  // namespace

std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  for (const char byte : rtl::ToUtf8(text)) {
    // Where char is signed, the bytes of a multi-byte UTF-8 sequence are negative and would pass
    // for control characters below 0x20; as unsigned they are 0x80 or more and are copied
    // unchanged.
    const auto unit = static_cast<unsigned char>(byte);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += byte;
    } else if (unit < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unit);
      out += escaped;
    } else {
      out += byte;
    }
  }
  return out + "\"";
}

std::string FormJson(const FormDefinition& form) {
  const WindowDefinition& w = form.window;
  const GridMetrics& g = w.grid;
  // A literal has at least its two quotes, so titles is empty only before the first one, and even
  // an empty title gets its separator.
  std::string titles;
  for (const std::u16string_view title : g.columnTitles) {
    titles += (titles.empty() ? "" : ", ") + JsonString(title);
  }
  std::string out = "{\"window\": {\"name\": " + Ascii(w.name) +
                    ", \"caption\": " + JsonString(w.caption) + ", \"left\": " + Number(w.left) +
                    ", \"top\": " + Number(w.top) + ", \"clientWidth\": " + Number(w.clientWidth) +
                    ", \"clientHeight\": " + Number(w.clientHeight) +
                    ", \"font\": {\"name\": " + JsonString(w.font.name) +
                    ", \"height\": " + Number(w.font.height) +
                    "}, \"grid\": {\"colCount\": " + Number(g.colCount) +
                    ", \"rowCount\": " + Number(g.rowCount) +
                    ", \"defaultColWidth\": " + Number(g.defaultColWidth) +
                    ", \"defaultRowHeight\": " + Number(g.defaultRowHeight) +
                    ", \"fixedCols\": " + Number(g.fixedCols) +
                    ", \"fixedRows\": " + Number(g.fixedRows) + ", \"columnTitles\": [" + titles +
                    "]}},\n \"controls\": [\n";
  // JSON allows no trailing comma, so the last control ends with a bare newline.
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    out += "  " + Control(form.controls[i]) + (i + 1 < form.controls.size() ? ",\n" : "\n");
  }
  out += " ],\n \"tabSequence\": [";
  std::string sequence;
  for (const ControlId id : TabSequence(form)) {
    sequence += (sequence.empty() ? "" : ", ") + Ascii(form.Control(id).name);
  }
  return out + sequence + "]}\n";
}

}  // namespace controls
