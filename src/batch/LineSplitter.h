#pragma once
// Turns one input line into the four entry texts: voltage, power, resistance, current.

#include <array>
#include <string>
#include <string_view>

#include "core/CalculateUnit.h"

namespace batch {

enum class LineKind {
  Empty,    // nothing to calculate: skipped
  Header,   // the export's header line at the start of an input: skipped
  Texts,    // four entry texts, some of them empty
  Invalid,  // the line cannot be used; the reason is in LineTexts::error
};

struct LineTexts {
  // Reused from line to line so that short texts need no allocation.
  std::array<std::u16string, CalculateUnit::kQuantityCount> texts;
  std::u16string error;
};

class LineSplitter {
 public:
  // The header line as the export writes it (UTF-8, TAB-separated, empty fifth cell included).
  explicit LineSplitter(std::string header);

  // A trailing CR and a trailing empty fifth cell are ignored; missing trailing cells are empty.
  // The header, and a byte order mark before it or before the texts, are recognised only when
  // first is true.
  LineKind Split(std::string_view line, bool first, LineTexts& out) const;

  const std::string& Header() const { return header_; }

 private:
  std::string header_;
};

}  // namespace batch
