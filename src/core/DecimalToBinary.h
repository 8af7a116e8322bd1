#pragma once
// Correctly rounded decimal to binary: the value of a decimal integer times a power of ten,
// rounded once to nearest (ties to even) in a binary format, subnormals and overflow included.
// Exact big-integer arithmetic, so any number of digits is read exactly.

#include <cstdint>
#include <string_view>

#include "core/BinaryRounding.h"

namespace rtl {

#if KESTRIN_HAS_UINT128
// The value digits * 10^exponent10; digits are '0'..'9' (leading zeros allowed, none at all
// means zero).
RoundedBinary DecimalToBinary(std::string_view digits, std::int64_t exponent10,
                              BinaryFormat format);

// The text "<digits>e<exponent>" (digits only, a signed exponent), as the number text builds it
// for the conversions below.
struct DecimalText {
  std::string_view digits;
  std::int64_t exponent10 = 0;
};
DecimalText SplitDecimalText(const char* first, const char* last);

// The nearest double to such a text, as std::from_chars gives it: false (out of range) when the
// value rounds to infinity or, though not zero, to zero.
bool PortableReadDouble(const char* first, const char* last, double& out);
#endif

// The library's std::from_chars where it has one for double, else PortableReadDouble.
bool ReadDouble(const char* first, const char* last, double& out);

}  // namespace rtl
