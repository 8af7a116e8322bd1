#pragma once
// The x87 unit's precision for the program's long double arithmetic.

namespace winsys {

// Sets the x87 precision control to the 64-bit significand that the number conversions and
// formulas are written for. Windows (and wine) may start a process with 53 bits, and only some
// C runtimes reset it before main, so each program sets it itself, first thing.
void UseExtendedPrecision();

// The precision control field of the current x87 control word (bits 8 and 9: 3 is 64 bits).
unsigned PrecisionControl();

}  // namespace winsys
