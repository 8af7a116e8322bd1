/*
 * Reads the x87 control word with fnstcw and loads it back with fldcw, changing only the precision
 * field.
 */
#include "winsys/ExtendedPrecision.h"

#include <cstdint>

namespace winsys {
namespace {

constexpr std::uint16_t kPrecisionMask = 0x0300;
constexpr unsigned kPrecisionShift = 8;

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace

void UseExtendedPrecision() {
  // Setting both bits leaves the rounding mode and exception masks as found.
  const std::uint16_t word = ControlWord() | kPrecisionMask;
  asm volatile("fldcw %0" : : "m"(word));
}

unsigned PrecisionControl() {
  return (ControlWord() & kPrecisionMask) >> kPrecisionShift;
}

}  // namespace winsys
