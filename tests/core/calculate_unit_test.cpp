#include "core/CalculateUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/Exceptions.h"

namespace {

using namespace CalculateUnit;

// Scoped, so that Proc::Volt names the quantity to derive while plain Volt in the table is the
// mask flag.
enum class Proc { Volt, Watt, Ohm, Ampere };
enum class Fault { None, ZeroDivide, InvalidOp, Overflow };

constexpr double kKeep = -7.25;  // the target's value before the call, to see it kept

struct Case {
  const char* name;
  Proc proc;
  std::uint8_t selected;
  double u, p, r, i;
  std::optional<double> expected;  // nullopt: the target keeps kKeep
  Fault fault = Fault::None;
};

// Returns a reference to the global itself, so the test can preset it, read it back and compare
// its address. The return after the switch serves only values outside the enumeration.
double& Target(Proc proc) {
  switch (proc) {
    case Proc::Volt:
      return U;
    case Proc::Watt:
      return P;
    case Proc::Ohm:
      return R;
    case Proc::Ampere:
      return I;
  }
  return U;
}

void Derive(Proc proc, std::uint8_t selected) {
  switch (proc) {
    case Proc::Volt:
      return CalculateVolt(selected);
    case Proc::Watt:
      return CalculateWatt(selected);
    case Proc::Ohm:
      return CalculateOhm(selected);
    case Proc::Ampere:
      return CalculateAmpere(selected);
  }
}

class DerivationTest : public testing::TestWithParam<Case> {};

TEST_P(DerivationTest, DerivesOrFaultsLeavingValueUnchanged) {
  const Case& c = GetParam();
  U = c.u, P = c.p, R = c.r, I = c.i;
  // Must follow the loading of the inputs: it overwrites the row's own column for the target.
  // AllFourFlagsVolt gives u = 99, yet U holds -7.25 when the call starts.
  Target(c.proc) = kKeep;
  const double others[4] = {U, P, R, I};
  try {
    Derive(c.proc, c.selected);
    // Reached only if nothing was thrown, so a row that expects a fault fails here. An exception
    // of a type not caught below leaves the body and fails the test too.
    EXPECT_EQ(c.fault, Fault::None) << "expected a fault";
  } catch (const rtl::EZeroDivide& e) {
    EXPECT_EQ(c.fault, Fault::ZeroDivide);
    EXPECT_EQ(e.Message(), u"Floating point division by zero");
  } catch (const rtl::EInvalidOp& e) {
    EXPECT_EQ(c.fault, Fault::InvalidOp);
    EXPECT_EQ(e.Message(), u"Invalid floating point operation");
  } catch (const rtl::EOverflow& e) {
    EXPECT_EQ(c.fault, Fault::Overflow);
    EXPECT_EQ(e.Message(), u"Floating point overflow");
  }
  // Also checked after a fault, since a fault need not mean an untouched target:
  // FirstTestAppliesThenSecondFaults stores 2 * 0 = 0 before 8 / 0 raises. The comparison is
  // exact, hence the hexfloat output, which shows a difference in the last bit.
  const double want = c.expected.value_or(kKeep);
  EXPECT_EQ(Target(c.proc), want) << std::hexfloat << Target(c.proc) << " vs " << want;
  // Only the procedure's own value is ever written.
  const double now[4] = {U, P, R, I};
  for (int k = 0; k < 4; ++k) {
    // Skips the target by address, not by value, because another global may hold the same number.
    if (&Target(c.proc) != &(k == 0 ? U : k == 1 ? P : k == 2 ? R : I)) {
      EXPECT_EQ(now[k], others[k]);
    }
  }
}

const double kNearestThird = 1.0 / 3.0;

// Columns are u, p, r, i, expected, fault. No expected value may equal kKeep, or a procedure that
// wrote nothing would pass. The extreme rows separate the range of the intermediate from that of
// the stored double: 1e160 squared is 1e320, too large for a double, but times 1e-100 it is 1e220
// and fits; 1 / 1e-340 is 1e340 and does not.
const Case kCases[] = {
    {"VoltFromOhmAmpere", Proc::Volt, Ohm | Ampere, 0, 0, 4, 3, 12.0},
    {"WattFromVoltOhm", Proc::Watt, Volt | Ohm, 12, 0, 4, 0, 36.0},
    {"AmpereFromVoltOhm", Proc::Ampere, Volt | Ohm, 12, 0, 4, 0, 3.0},
    {"OhmFromVoltAmpere", Proc::Ohm, Volt | Ampere, 12, 0, 0, 3, 4.0},
    {"VoltFromWattAmpereIsThird", Proc::Volt, Watt | Ampere, 0, 1, 0, 3, kNearestThird},
    {"VoltFromOhmWattRoot", Proc::Volt, Ohm | Watt, 0, 8, 2, 0, 4.0},
    {"AmpereFromOhmWattRoot", Proc::Ampere, Ohm | Watt, 0, 36, 4, 0, 3.0},
    {"OhmFromWattAmpere", Proc::Ohm, Watt | Ampere, 0, 36, 0, 3, 4.0},
    {"OhmFromVoltWatt", Proc::Ohm, Volt | Watt, 12, 36, 0, 0, 4.0},
    {"AmpereFromWattVolt", Proc::Ampere, Watt | Volt, 12, 36, 0, 0, 3.0},
    {"WattFromVoltAmpere", Proc::Watt, Volt | Ampere, 12, 0, 0, 3, 36.0},
    {"WattFromOhmAmpere", Proc::Watt, Ohm | Ampere, 0, 0, 4, 3, 36.0},
    // Three flags: every applicable formula runs, the last stands (6, then 8/3, then 4).
    {"ThreeFlagsLastWins", Proc::Volt, Watt | Ohm | Ampere, 0, 8, 2, 3, 4.0},
    {"AllFourFlagsVolt", Proc::Volt, 15, 99, 8, 2, 3, 4.0},
    {"HigherBitsIgnored", Proc::Volt, 0xF0 | Ohm | Ampere, 0, 0, 4, 3, 12.0},
    // Nothing applies: the value is kept.
    {"OwnFlagInPair", Proc::Volt, Volt | Watt, 5, 5, 5, 5, std::nullopt},
    {"EmptyMask", Proc::Volt, 0, 0, 1, 2, 3, std::nullopt},
    {"SingleFlag", Proc::Volt, Ohm, 0, 1, 2, 3, std::nullopt},
    {"OwnFlagOnlyWatt", Proc::Watt, Watt | Ampere, 1, 0, 2, 3, std::nullopt},
    // Faults.
    {"DivideByZero", Proc::Ampere, Volt | Ohm, 5, 0, 0, 0, std::nullopt, Fault::ZeroDivide},
    {"ZeroByZero", Proc::Ampere, Volt | Ohm, 0, 0, 0, 0, std::nullopt, Fault::InvalidOp},
    {"RootOfNegative", Proc::Volt, Ohm | Watt, 0, 4, -1, 0, std::nullopt, Fault::InvalidOp},
    {"RootOfNegativeQuotient", Proc::Ampere, Ohm | Watt, 0, 16, -4, 0, std::nullopt,
     Fault::InvalidOp},
    {"RootZeroDivisorRaisesAtDivision", Proc::Ampere, Ohm | Watt, 0, 16, 0, 0, std::nullopt,
     Fault::ZeroDivide},
    {"ProductOverflows", Proc::Volt, Ohm | Ampere, 0, 0, 1e200, 1e200, std::nullopt,
     Fault::Overflow},
    {"ProductUnderflowsSilently", Proc::Volt, Ohm | Ampere, 0, 0, 1e-200, 1e-200, 0.0},
    {"SubnormalResultSilently", Proc::Volt, Ohm | Ampere, 0, 0, 1e-160, 1e-160, 1e-320},
    // I*I alone is beyond double range, but stays inside extended precision.
    {"ExtendedIntermediateDoesNotOverflow", Proc::Watt, Ohm | Ampere, 0, 0, 1e-100, 1e160, 1e220},
    // I*I is about 1e-340: not zero in extended, so the quotient overflows.
    {"TinySquareOverflowsNotZeroDivide", Proc::Ohm, Watt | Ampere, 0, 1, 0, 1e-170, std::nullopt,
     Fault::Overflow},
    // U*U/R in extended rounds to the double nearest 0.1; in double it would be one ulp higher.
    {"ExtendedPrecisionPointOne", Proc::Watt, Volt | Ohm, 0.1, 0, 0.1, 0, 0.1},
    {"NegativeValuesDerive", Proc::Volt, Ohm | Ampere, 0, 0, -4, 3, -12.0},
    {"FirstTestAppliesThenSecondFaults", Proc::Volt, Watt | Ohm | Ampere, 0, 8, 2, 0,
     0.0 /* R*I = 0 stands */, Fault::ZeroDivide},
};

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DerivationTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DerivationPrecision, DoublePrecisionWouldDifferForPointOne) {
  // Guards the extended-precision case above: it must really tell the two evaluations apart.
  const volatile double u = 0.1, r = 0.1;
  // The volatile operands force the arithmetic to happen at run time. The expectation holds only
  // where double expressions are evaluated in double.
  const double in_double = u * u / r;
  EXPECT_EQ(in_double, std::nextafter(0.1, 1.0));
}

}  // namespace
