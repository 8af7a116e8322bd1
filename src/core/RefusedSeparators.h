#pragma once
// Which characters cannot be a decimal separator, in every script: a table generated from the
// Unicode database by make_refused_separators.py.

namespace rtl {

enum class SeparatorRefusal {
  kNone,
  kControl,    // control characters
  kDigit,      // digits and other number characters of any script
  kSign,       // plus and minus signs, dashes and hyphens
  kBlank,      // spaces and line or paragraph separators
  kInvisible,  // format characters, other invisible ones, combining marks, unassigned code points
};

SeparatorRefusal RefusalOf(char16_t c);

}  // namespace rtl
