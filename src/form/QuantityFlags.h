#pragma once
// The quantity flags as the window names them: the arithmetic core's. A mask is their bitwise OR.

#include <cstdint>

#include "core/CalculateUnit.h"

namespace form {

using CalculateUnit::Ampere;
using CalculateUnit::Ohm;
using CalculateUnit::Volt;
using CalculateUnit::Watt;

constexpr bool HasFlag(std::uint8_t mask, std::uint8_t flag) {
  return (mask & flag) == flag;
}

}  // namespace form
