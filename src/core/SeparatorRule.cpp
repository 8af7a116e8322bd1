/*
 * Decides whether a text can serve as decimal separator and builds settings from it.
 * SeparatorProblem checks the length, then the character's class, then the exponent letters, and
 * returns a message or an empty string; FormatSettingsWith takes that empty string as acceptance.
 */
#include "core/SeparatorRule.h"

#include "core/RefusedSeparators.h"
#include "core/Utf.h"

namespace rtl {
namespace {

std::string CodePoint(char16_t c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) {
    // Highest four bits first, leading zeros kept: a comma gives U+002C.
    text += kHex[(c >> shift) & 0xF];
  }
  return text;
}

}  // namespace

std::string SeparatorProblem(std::u16string_view separator) {
  // Must come first: everything below reads separator[0] as a whole character.
  if (separator.size() != 1 || IsSurrogate(separator[0])) {
    // Unescaped, like every quote here: the caller escapes for a terminal. A lone surrogate stays
    // recognisable to the escaper.
    return "the decimal separator must be one character (from the Basic Multilingual Plane), "
           "not '" +
           ToWtf8(separator) + "'";
  }
  const char16_t c = separator[0];
  const std::string quoted = "'" + ToUtf8(separator) + "'";
  const std::string named = c < 0x80 ? quoted : quoted + " (" + CodePoint(c) + ")";
  switch (RefusalOf(c)) {
    case SeparatorRefusal::kControl:
      return "the decimal separator must not be a control character";
    case SeparatorRefusal::kInvisible:
      // Quoting it would show nothing: name it by its code point.
      return "the decimal separator must not be an invisible or format character, a combining "
             "mark or unassigned, not " +
             CodePoint(c);
    case SeparatorRefusal::kDigit:
    case SeparatorRefusal::kSign:
    case SeparatorRefusal::kBlank:
      return "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not " + named;
    case SeparatorRefusal::kNone:
      break;
  }
  // No refusal kind covers letters, so the exponent mark is tested separately.
  if (c == u'e' || c == u'E') {
    return "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not " + named;
  }
  return {};
}

std::optional<TFormatSettings> FormatSettingsWith(std::u16string_view separator) {
  if (!SeparatorProblem(separator).empty()) {
    return std::nullopt;
  }
  // Starts from the default settings and leaves the process-wide FormatSettings unchanged.
  TFormatSettings settings;
  settings.DecimalSeparator = separator[0];
  return settings;
}

}  // namespace rtl
