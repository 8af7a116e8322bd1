#pragma once
// The four electrical quantities and how each is derived from two others (U = R*I, P = U*I).

#include <cstdint>

namespace CalculateUnit {

// Quantity flags; a mask is their bitwise OR.
inline constexpr std::uint8_t Volt = 1;
inline constexpr std::uint8_t Watt = 2;
inline constexpr std::uint8_t Ohm = 4;
inline constexpr std::uint8_t Ampere = 8;
// How many quantities there are: the entry fields, and the cells of a row.
inline constexpr int kQuantityCount = 4;

// The quantity values: volts, watts, ohms, amperes. Zero at start, never reset.
extern double U;
extern double P;
extern double R;
extern double I;

// Each derives its own quantity from the two given ones named in Selected. Every applicable
// formula runs in turn and the last one stands; when none applies the value is left as it was.
// A faulting operation raises EZeroDivide, EInvalidOp or EOverflow before the assignment.
void CalculateVolt(std::uint8_t Selected);
void CalculateWatt(std::uint8_t Selected);
void CalculateOhm(std::uint8_t Selected);
void CalculateAmpere(std::uint8_t Selected);

}  // namespace CalculateUnit
