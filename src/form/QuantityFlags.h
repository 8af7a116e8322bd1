#pragma once
// The quantity flags as the window names them; a mask is their bitwise OR. Same values as in
// CalculateUnit.

#include <cstdint>

namespace form {

inline constexpr std::uint8_t Volt = 1;
inline constexpr std::uint8_t Watt = 2;
inline constexpr std::uint8_t Ohm = 4;
inline constexpr std::uint8_t Ampere = 8;

constexpr bool HasFlag(std::uint8_t mask, std::uint8_t flag) {
  return (mask & flag) == flag;
}

}  // namespace form
