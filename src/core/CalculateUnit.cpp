#include "core/CalculateUnit.h"

#include "core/Exceptions.h"
#include "core/Extended.h"

namespace CalculateUnit {

double U = 0;
double P = 0;
double R = 0;
double I = 0;

namespace {

using rtl::Extended;

// Raising is kept out of line so the arithmetic below inlines into the derivations.
[[noreturn, gnu::noinline, gnu::cold]] void RaiseDivisionFault(Extended dividend) {
  if (dividend == 0) {
    throw rtl::EInvalidOp(rtl::kInvalidOpMessage);
  }
  throw rtl::EZeroDivide(rtl::kZeroDivideMessage);
}

[[noreturn, gnu::noinline, gnu::cold]] void RaiseInvalidOp() {
  throw rtl::EInvalidOp(rtl::kInvalidOpMessage);
}

// Faults are detected by testing operands, not by reading the floating-point status flags:
// optimised code may move or fold the operations around such reads.
inline Extended Divide(Extended dividend, Extended divisor) {
  if (divisor == 0) {
    RaiseDivisionFault(dividend);
  }
  return dividend / divisor;
}

inline Extended SquareRoot(Extended value) {
  if (value < 0) {
    RaiseInvalidOp();
  }
  return rtl::Sqrt(value);
}

bool Has(std::uint8_t selected, std::uint8_t first, std::uint8_t second) {
  return (selected & first) == first && (selected & second) == second;
}

// Operands widened one at a time; each operation rounds to extended.
Extended X(double value) {
  return static_cast<Extended>(value);
}

}  // namespace

void CalculateVolt(std::uint8_t Selected) {
  if (Has(Selected, Ohm, Ampere)) {
    U = rtl::RoundToDouble(X(R) * X(I));
  }
  if (Has(Selected, Watt, Ampere)) {
    U = rtl::RoundToDouble(Divide(X(P), X(I)));
  }
  if (Has(Selected, Ohm, Watt)) {
    U = rtl::RoundToDouble(SquareRoot(X(R) * X(P)));
  }
}

void CalculateWatt(std::uint8_t Selected) {
  if (Has(Selected, Ohm, Ampere)) {
    P = rtl::RoundToDouble((X(I) * X(I)) * X(R));
  }
  if (Has(Selected, Ohm, Volt)) {
    P = rtl::RoundToDouble(Divide(X(U) * X(U), X(R)));
  }
  if (Has(Selected, Volt, Ampere)) {
    P = rtl::RoundToDouble(X(U) * X(I));
  }
}

void CalculateOhm(std::uint8_t Selected) {
  if (Has(Selected, Volt, Ampere)) {
    R = rtl::RoundToDouble(Divide(X(U), X(I)));
  }
  if (Has(Selected, Watt, Ampere)) {
    R = rtl::RoundToDouble(Divide(X(P), X(I) * X(I)));
  }
  if (Has(Selected, Volt, Watt)) {
    R = rtl::RoundToDouble(Divide(X(U) * X(U), X(P)));
  }
}

void CalculateAmpere(std::uint8_t Selected) {
  if (Has(Selected, Ohm, Volt)) {
    I = rtl::RoundToDouble(Divide(X(U), X(R)));
  }
  if (Has(Selected, Watt, Volt)) {
    I = rtl::RoundToDouble(Divide(X(P), X(U)));
  }
  if (Has(Selected, Ohm, Watt)) {
    I = rtl::RoundToDouble(SquareRoot(Divide(X(P), X(R))));
  }
}

}  // namespace CalculateUnit
