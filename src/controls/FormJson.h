#pragma once
// The form definition as JSON, for what reads it outside the C++ code: the site's static files
// are filled from it when the site is built.

#include <string>

#include "controls/FormDefinition.h"

namespace controls {

// One object: "window" (name, caption, left, top, clientWidth, clientHeight, font {name, height},
// grid {colCount, rowCount, defaultColWidth, defaultRowHeight, fixedCols, fixedRows,
// columnTitles}), "controls" in definition order (name, kind, parent, rect [left, top, width,
// height], caption, accessibleName, enabled, tabOrder: null for none) and "tabSequence" (the
// names in the order Tab visits them). Text is UTF-8.
std::string FormJson(const FormDefinition& form);

// A JSON string literal of the text, quotes included.
std::string JsonString(std::u16string_view text);

}  // namespace controls
