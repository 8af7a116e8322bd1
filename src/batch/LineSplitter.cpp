/*
 * Sorts an input line into a LineKind and, for a usable one, fills in the entry texts. Split works
 * in stages: the line ending goes first, then the mark and header of a first line, then come the
 * checks for empty lines and NUL bytes, the cut at TABs and last the decoding. The cells are views
 * into the caller's line until Decode widens them. Split keeps no state between lines, so the
 * caller must say which line is first.
 */
#include "batch/LineSplitter.h"

#include <cstring>
#include <optional>

#include "core/Utf.h"

namespace batch {
namespace {

constexpr std::size_t kFields = CalculateUnit::kQuantityCount;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Most input is ASCII: widen it in place; anything else goes through the strict decoder.
bool Decode(std::string_view bytes, std::u16string& out) {
  out.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) {
      std::optional<std::u16string> decoded = rtl::FromUtf8(bytes);
      if (!decoded) {
        return false;
      }
      // Replaces the whole cell, including the ASCII start already widened above.
      out = std::move(*decoded);
      return true;
    }
    out[i] = c;
  }
  return true;
}

std::u16string Number(std::size_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

LineSplitter::LineSplitter(std::string header) : header_(std::move(header)) {}

LineKind LineSplitter::Split(std::string_view line, bool first, LineTexts& out) const {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }

  if (first) {
    // Editors on Windows often start UTF-8 files with a byte order mark; it is no part of a text.
    if (line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
    }
    std::string_view header = header_;
    if (line == header) {
      return LineKind::Header;
    }
    // The header also matches when just its last TAB is missing.
    if (!header.empty() && header.back() == '\t' && line == header.substr(0, header.size() - 1)) {
      return LineKind::Header;
    }
  }
  if (line.empty()) {
    // Tested after the mark is removed, so a first line with nothing but the mark is empty too.
    return LineKind::Empty;
  }

  if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
    out.error = u"The line holds a NUL byte";
    return LineKind::Invalid;
  }

  std::array<std::string_view, kFields> cells{};
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view cell =
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (count < kFields) {
      cells[count] = cell;
    } else if (count > kFields || !cell.empty()) {
      // Beyond the four quantities only one empty cell is allowed: the export's fifth column.
      std::size_t total = count + 1;
      // Counts the cells not yet visited, one for each remaining TAB: "1\t2\t3\t4\t5\t6" stops at
      // the fifth cell with total 5 and reports 6.
      for (std::size_t at = tab; at != std::string_view::npos; at = line.find('\t', at + 1)) {
        ++total;
      }
      out.error = u"The line has " + Number(total) +
                  u" cells; at most four are allowed, plus an empty fifth";
      return LineKind::Invalid;
    }
    ++count;
    if (tab == std::string_view::npos) {
      break;
    }
    start = tab + 1;
  }

  // Cells the line did not reach are empty views, which clear the texts left from the line before.
  for (std::size_t i = 0; i < kFields; ++i) {
    if (!Decode(cells[i], out.texts[i])) {
      out.error = u"The line is not valid UTF-8";
      return LineKind::Invalid;
    }
  }
  return LineKind::Texts;
}

}  // namespace batch
