/*
 * Lowers UTF-16 text by simple Unicode mappings plus one context rule, the Greek final sigma.
 * LowerCase decodes the whole text into code points first, because the sigma rule looks both ways
 * from its position, then copies or maps them in order. The mapping and the letter tests share one
 * binary search over sorted range tables.
 */
#include "core/UnicodeCase.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/UnicodeCaseTables.h"
#include "core/Utf.h"

namespace rtl {
namespace {

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kFinalSigma = 0x03C2;

template <typename Table>
const auto* Find(const Table& table, char32_t c) {
  // The entries are sorted and do not overlap: the first one that ends at or after c is the
  // only one that can hold it.
  const auto* entry =
      std::lower_bound(std::begin(table), std::end(table), c,
                       [](const auto& e, char32_t value) { return e.last < value; });
  return entry != std::end(table) && entry->first <= c ? entry : nullptr;
}

bool IsCased(char32_t c) {
  return Find(unicode_case::kCased, c) != nullptr;
}

bool IsCaseIgnorable(char32_t c) {
  return Find(unicode_case::kCaseIgnorable, c) != nullptr;
}

struct CodePoint {
  char32_t value;
  std::size_t start;  // UTF-16 index
  bool loneSurrogate;
};

std::vector<CodePoint> Decode(std::u16string_view text) {
  std::vector<CodePoint> points;
  points.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsSurrogatePairAt(text, i)) {
      points.push_back({CombineSurrogates(unit, text[i + 1]), i, false});
      ++i;
    } else {
      points.push_back({unit, i, IsSurrogate(unit)});
    }
  }
  return points;
}

// Final_Sigma: a cased letter before the sigma and none after it, case-ignorable code points
// (marks, apostrophes, ...) skipped on both sides.
bool EndsAWord(const std::vector<CodePoint>& points, std::size_t at) {
  const auto cased = [](const CodePoint& p) { return !p.loneSurrogate && IsCased(p.value); };
  const auto ignorable = [](const CodePoint& p) {
    return !p.loneSurrogate && IsCaseIgnorable(p.value);
  };
  // Both scans read the undecorated input, not the result: in "ΟΔΟΣ" the sigma finds Ο before it
  // and the end after it, so it is final; in "ΣΑΣ" the first has nothing before it and is not.
  std::size_t before = at;
  while (before > 0 && ignorable(points[before - 1])) {
    --before;
  }
  if (before == 0 || !cased(points[before - 1])) {
    return false;
  }
  std::size_t after = at + 1;
  while (after < points.size() && ignorable(points[after])) {
    ++after;
  }
  return after == points.size() || !cased(points[after]);
}

}  // namespace

char32_t SimpleLowerCase(char32_t c) {
  const auto* run = Find(unicode_case::kLowerRuns, c);
  // A run maps only every step-th code point: in one from U+0100 with step 2, U+0101 lies at
  // offset 1 and stays as it is.
  if (run == nullptr || (c - run->first) % run->step != 0) {
    return c;
  }
  return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

std::u16string LowerCase(std::u16string_view text, std::size_t from) {
  const std::vector<CodePoint> points = Decode(text);
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CodePoint& p = points[i];
    // A pair that starts before `from` is kept whole even if `from` points at its second half. A
    // lone surrogate's value is below 0x10000, so one unit is copied.
    if (p.start < from || p.loneSurrogate) {
      result.append(text.substr(p.start, p.value >= 0x10000 ? 2 : 1));
    } else if (p.value == kCapitalSigma && EndsAWord(points, i)) {
      AppendUtf16(result, kFinalSigma);
    } else {
      AppendUtf16(result, SimpleLowerCase(p.value));
    }
  }
  return result;
}

}  // namespace rtl
