/*
 * Turns decimal number text into an extended value, by integer arithmetic or through strtold
 * depending on the build, and holds the out-of-line overflow throw.
 */
#include "core/Extended.h"

#include "core/Exceptions.h"

#if KESTRIN_EXTENDED_IS_PORTABLE
#include "core/DecimalToBinary.h"
#else
#include <cerrno>
#include <cstdlib>
#endif

namespace rtl {

void RaiseOverflow() {
  throw EOverflow(kOverflowMessage);
}

bool ReadExtended(const char* first, const char* last, Extended& out) {
#if KESTRIN_EXTENDED_IS_PORTABLE
  const DecimalText text = SplitDecimalText(first, last);
  const RoundedBinary rounded = DecimalToBinary(text.digits, text.exponent10, kExtendedFormat);
  out = PortableExtended::FromRounded(false, rounded);
  return !rounded.overflow;
#else
  // The text ends with a NUL: strtold reads up to it.
  (void)last;
  // Cleared because strtold leaves errno alone on success; ERANGE can also mean underflow, hence
  // the isinf test.
  errno = 0;
  out = std::strtold(first, nullptr);
  return !(errno == ERANGE && std::isinf(out));
#endif
}

}  // namespace rtl
