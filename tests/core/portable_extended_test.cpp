/*
 * Checks the software 80-bit number bit for bit: products, quotients, square roots, comparisons
 * and conversions with double. Table rows give operands and results as raw images; Make turns an
 * image into a number, the operation runs, and SameBits compares the whole result, so an error in
 * the last place or in the sign of a zero fails. Where long double has the x87 format, a last test
 * sends random operands through the hardware too and demands the same bits from both.
 */
#include "core/PortableExtended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "core/Exceptions.h"
#include "core/Extended.h"

namespace {

using rtl::PortableExtended;

// The 80-bit image: significand with its integer bit, then sign and biased exponent.
struct Image {
  // Bit 63 is the integer bit, set in a normal number and clear in a subnormal. 0xC000000000000000
  // is 1.5, and with exponent 0x4000 it gives 1.5 * 2 = 3.
  std::uint64_t significand;
  // Bit 15 is the sign, the low 15 bits the exponent plus 0x3FFF, so 0xC001 is negative with
  // exponent 2. Exponent bits of 0 mark zeros and subnormals, 0x7FFF infinities and NaNs.
  std::uint16_t signExponent;
};

PortableExtended Make(Image i) {
  return PortableExtended::FromBits(i.significand, i.signExponent);
}

// Compares images, not values: == takes -0.0 for 0.0 and finds a NaN unequal to itself, so it
// could check neither.
bool SameBits(PortableExtended a, PortableExtended b) {
  return a.Significand() == b.Significand() && a.SignExponent() == b.SignExponent();
}

std::string Hex(PortableExtended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

enum class Op { Multiply, Divide, Sqrt };

struct OpCase {
  const char* label;
  Op op;
  // Sqrt uses only a; its rows give an all-zero image for b.
  Image a, b, expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OpCase.
void PrintTo(const OpCase& c, std::ostream* os) {
  *os << c.label;
}

PortableExtended Apply(Op op, PortableExtended a, PortableExtended b) {
  switch (op) {
    case Op::Multiply:
      return a * b;
    case Op::Divide:
      return a / b;
    case Op::Sqrt:
      return Sqrt(a);
  }
  return {};
}

// The expected images are what the x87 gives; they hold on every target.
class PortableExtendedOps : public testing::TestWithParam<OpCase> {};

// The tie rows show the rounding rule. (1 + 2^-63) * 3 is 3 + 3 * 2^-63; the last place of a
// result near 3 is 2^-62, so the excess is 1.5 units and goes to the even 2, giving
// 0xC000000000000002.
TEST_P(PortableExtendedOps, GiveTheX87Bits) {
  const OpCase& c = GetParam();
  const PortableExtended got = Apply(c.op, Make(c.a), Make(c.b));
  EXPECT_TRUE(SameBits(got, Make(c.expected))) << Hex(got) << " want " << Hex(Make(c.expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PortableExtendedOps,
    testing::Values(
        OpCase{"one third", Op::Divide, {0x8000000000000000, 0x3FFF}, {0xC000000000000000, 0x4000}, {0xAAAAAAAAAAAAAAAB, 0x3FFD}},
        OpCase{"two thirds", Op::Divide, {0x8000000000000000, 0x4000}, {0xC000000000000000, 0x4000}, {0xAAAAAAAAAAAAAAAB, 0x3FFE}},
        OpCase{"root of two", Op::Sqrt, {0x8000000000000000, 0x4000}, {0x0000000000000000, 0x0000}, {0xB504F333F9DE6484, 0x3FFF}},
        OpCase{"root of three quarters", Op::Sqrt, {0xC000000000000000, 0x3FFE}, {0x0000000000000000, 0x0000}, {0xDDB3D742C265539E, 0x3FFE}},
        OpCase{"product tie rounds up to even", Op::Multiply, {0x8000000000000001, 0x3FFF}, {0xC000000000000000, 0x4000}, {0xC000000000000002, 0x4000}},
        OpCase{"product tie rounds down to even", Op::Multiply, {0x8000000000000003, 0x3FFF}, {0xC000000000000000, 0x4000}, {0xC000000000000004, 0x4000}},
        OpCase{"product just above a tie", Op::Multiply, {0x8000000000000001, 0x3FFF}, {0xC000000000000001, 0x4000}, {0xC000000000000003, 0x4000}},
        OpCase{"product overflows to infinity", Op::Multiply, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x8000000000000000, 0x4000}, {0x8000000000000000, 0x7FFF}},
        OpCase{"product rounds up to the largest binade", Op::Multiply, {0xFFFFFFFFFFFFFFFF, 0x3FFF}, {0xFFFFFFFFFFFFFFFF, 0x3FFF}, {0xFFFFFFFFFFFFFFFE, 0x4000}},
        OpCase{"product becomes subnormal", Op::Multiply, {0xC000000000000001, 0x0001}, {0x8000000000000000, 0x3FFE}, {0x6000000000000000, 0x0000}},
        OpCase{"subnormal product ties to even", Op::Multiply, {0x8000000000000003, 0x0001}, {0x8000000000000000, 0x3FFD}, {0x2000000000000001, 0x0000}},
        OpCase{"product below half the smallest subnormal", Op::Multiply, {0x8000000000000000, 0x0001}, {0x8000000000000000, 0x3FBE}, {0x0000000000000000, 0x0000}},
        OpCase{"product just above half the smallest subnormal", Op::Multiply, {0x8000000000000001, 0x0001}, {0x8000000000000000, 0x3FBF}, {0x0000000000000001, 0x0000}},
        OpCase{"subnormal operand", Op::Multiply, {0x0000000000000003, 0x0000}, {0x8000000000000000, 0x4063}, {0xC000000000000000, 0x0027}},
        OpCase{"product of doubles", Op::Multiply, {0xCCCCCCCCCCCCD000, 0x3FFB}, {0xB333333333333000, 0x3FFE}, {0x8F5C28F5C28F5BD7, 0x3FFB}},
        OpCase{"quotient rounds to subnormal", Op::Divide, {0x8000000000000000, 0x0001}, {0xC000000000000000, 0x4000}, {0x2AAAAAAAAAAAAAAB, 0x0000}},
        OpCase{"quotient rounds up into the normal range", Op::Divide, {0xFFFFFFFFFFFFFFFF, 0x0001}, {0x8000000000000000, 0x4000}, {0x8000000000000000, 0x0001}},
        OpCase{"quotient overflows", Op::Divide, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x8000000000000000, 0x3FFE}, {0x8000000000000000, 0x7FFF}},
        OpCase{"quotient of doubles", Op::Divide, {0xBF21E44003ACE000, 0x43E3}, {0x8094BE91D5B41800, 0x3C1C}, {0xBE44C9703753F80D, 0x47C6}},
        OpCase{"negative quotient", Op::Divide, {0xE000000000000000, 0xC001}, {0xCCCCCCCCCCCCD000, 0x3FFB}, {0x8BFFFFFFFFFFFDD0, 0xC005}},
        OpCase{"root of a subnormal", Op::Sqrt, {0x0000000000000002, 0x0000}, {0x0000000000000000, 0x0000}, {0x8000000000000000, 0x1FE1}},
        OpCase{"root of the largest value", Op::Sqrt, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x0000000000000000, 0x0000}, {0xFFFFFFFFFFFFFFFF, 0x5FFE}},
        OpCase{"root of nearly two", Op::Sqrt, {0xFFFFFFFFFFFFFFFF, 0x3FFF}, {0x0000000000000000, 0x0000}, {0xB504F333F9DE6484, 0x3FFF}}));
// clang-format on

TEST(PortableExtended, WideningIsExactAndRoundsBack) {
  const double values[] = {
      0.0, -0.0, 1.0, -2.5, 0.1, DBL_MAX, DBL_MIN, 4.9e-324, 2.2e-310, -1e-320, DBL_TRUE_MIN * 3};
  for (const double v : values) {
    const PortableExtended x(v);
    const double back = x.ToDouble();
    // Bits are compared because -0.0 == 0.0 would hide a lost sign. The round trip must be exact,
    // as 64 significand bits hold the 53 of a double.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << v;
    EXPECT_EQ(x.ToLongDouble(), static_cast<long double>(v)) << v;
  }
  // A double subnormal is a normal extended number.
  EXPECT_TRUE(SameBits(PortableExtended(DBL_TRUE_MIN), Make({0x8000000000000000, 0x3BCD})));
  EXPECT_TRUE(SameBits(PortableExtended(-0.0), Make({0, 0x8000})));
  EXPECT_TRUE(SameBits(PortableExtended(HUGE_VAL), Make({0x8000000000000000, 0x7FFF})));
}

struct ToDoubleCase {
  const char* label;
  Image value;
  double expected;
};

void PrintTo(const ToDoubleCase& c, std::ostream* os) {
  *os << c.label;
}

class PortableToDouble : public testing::TestWithParam<ToDoubleCase> {};

// Rounding to 53 bits and then again to a subnormal would go wrong: 2^-1075 * (1 + 2^-63) would
// first become the tie 2^-1075 and then 0, while the right answer is DBL_TRUE_MIN. One row has
// exactly this value.
TEST_P(PortableToDouble, RoundsOnceToNearestEven) {
  const ToDoubleCase& c = GetParam();
  const double got = Make(c.value).ToDouble();
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected))
      << got << " want " << c.expected;
}

// A normal double keeps the top 53 bits, so the low 11 decide and 0x400 is half a unit. In
// 0x8000000000000C00 the kept part ends in an odd unit (0x800), so the tie goes up to two units,
// 2^-51.
INSTANTIATE_TEST_SUITE_P(
    Table, PortableToDouble,
    testing::Values(
        ToDoubleCase{"tie below an even significand", {0x8000000000000400, 0x3FFF}, 1.0},
        ToDoubleCase{"tie below an odd significand", {0x8000000000000C00, 0x3FFF}, 1.0 + 0x1p-51},
        ToDoubleCase{"just above a tie (sticky bit)", {0x8000000000000401, 0x3FFF}, 1.0 + 0x1p-52},
        ToDoubleCase{"just below a tie", {0x80000000000003FF, 0x3FFF}, 1.0},
        ToDoubleCase{"carry into the next binade", {0xFFFFFFFFFFFFFC00, 0x3FFF}, 2.0},
        ToDoubleCase{"largest double", {0xFFFFFFFFFFFFF800, 0x43FE}, DBL_MAX},
        ToDoubleCase{"beyond the largest double", {0xFFFFFFFFFFFFFC00, 0x43FE}, HUGE_VAL},
        ToDoubleCase{"subnormal, exact", {0x8000000000000000, 0x3BCD}, DBL_TRUE_MIN},
        ToDoubleCase{"subnormal tie to even (zero)", {0x8000000000000000, 0x3BCC}, 0.0},
        ToDoubleCase{
            "above half the smallest subnormal", {0x8000000000000001, 0x3BCC}, DBL_TRUE_MIN},
        ToDoubleCase{"subnormal tie to even (up)", {0xC000000000000000, 0x3BCD}, 2 * DBL_TRUE_MIN},
        ToDoubleCase{"rounds up to the smallest normal", {0xFFFFFFFFFFFFFFFF, 0x3C00}, DBL_MIN},
        ToDoubleCase{"far below the double range", {0x8000000000000000, 0x0001}, 0.0},
        ToDoubleCase{"negative far below", {0x8000000000000000, 0x8001}, -0.0}));

TEST(PortableExtended, TheDoubleOverflowThresholdRoundsToInfinity) {
  // This is 2^1024 - 2^970, halfway between DBL_MAX (2^1024 - 2^971) and 2^1024. DBL_MAX has an
  // odd significand, so the tie goes up, out of the range.
  const PortableExtended threshold = PortableExtended::FromBits(0xFFFFFFFFFFFFFC00, 0x3FFF + 1023);
  // One unit below it still rounds to the largest double.
  const PortableExtended below = Make({threshold.Significand() - 1, threshold.SignExponent()});
  EXPECT_EQ(below.ToDouble(), DBL_MAX);
  EXPECT_EQ(threshold.ToDouble(), HUGE_VAL);
  EXPECT_TRUE(below < threshold && -below > -threshold && !(below >= threshold));
  EXPECT_EQ(threshold.ToLongDouble(), 0x1p1024L - 0x1p970L);
}

TEST(PortableExtended, ComparesLikeNumbers) {
  const PortableExtended negativeZero(-0.0);
  const PortableExtended zero(0.0);
  const PortableExtended subnormal = Make({1, 0});
  const PortableExtended one(1.0);
  const PortableExtended nan = PortableExtended(0.0) / PortableExtended(0.0);
  EXPECT_TRUE(negativeZero == zero && negativeZero >= zero && negativeZero <= zero);
  EXPECT_TRUE(zero < subnormal && subnormal < one && -one < -subnormal && -subnormal < zero);
  EXPECT_TRUE(one > -one && !(one < -one) && one != -one);
  EXPECT_TRUE(nan.IsNaN());
  // With a NaN operand each of these is false, so <= cannot be computed as the negation of >.
  EXPECT_FALSE(nan == nan || nan < one || nan > one || nan <= one || nan >= one);
  EXPECT_TRUE(nan != nan);
}

TEST(PortableExtended, SpecialOperandsGiveTheX87Results) {
  const PortableExtended zero(0.0);
  const PortableExtended one(1.0);
  const PortableExtended inf(HUGE_VAL);
  // The NaN the x87 produces for an invalid operation: sign set, and the top two significand bits
  // set.
  const Image indefinite{0xC000000000000000, 0xFFFF};
  EXPECT_TRUE(SameBits(zero / zero, Make(indefinite)));
  EXPECT_TRUE(SameBits(inf * zero, Make(indefinite)));
  EXPECT_TRUE(SameBits(Sqrt(-one), Make(indefinite)));
  EXPECT_TRUE(SameBits(one / -zero, -inf));
  EXPECT_TRUE(SameBits(-one / inf, PortableExtended(-0.0)));
  // -0.0 is the one operand with its sign set whose root is not a NaN.
  EXPECT_TRUE(SameBits(Sqrt(PortableExtended(-0.0)), PortableExtended(-0.0)));
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// Where the hardware is the x87: the same random operands through both.

long double Hardware(PortableExtended x) {
  long double v = 0;
  const std::uint64_t s = x.Significand();
  const std::uint16_t e = x.SignExponent();
  // In memory the x87 format is the 8 significand bytes followed by the 2 bytes of sign and
  // exponent. Copying them moves the image without arithmetic that could change it.
  std::memcpy(&v, &s, sizeof s);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof s, &e, sizeof e);
  return v;
}

PortableExtended FromHardware(long double v) {
  std::uint64_t s = 0;
  std::uint16_t e = 0;
  std::memcpy(&s, &v, sizeof s);
  std::memcpy(&e, reinterpret_cast<const char*>(&v) + sizeof s, sizeof e);
  return PortableExtended::FromBits(s, e);
}

// Valid finite encodings, weighted towards the edges: widened doubles, the whole exponent range,
// subnormals, significands with few bits set (ties), and the ends of the exponent range.
PortableExtended RandomOperand(std::mt19937_64& random) {
  // One draw makes both choices: bit 0 gives the sign, the bits above it the kind of operand.
  const std::uint64_t r = random();
  const auto sign = static_cast<std::uint16_t>((r & 1) != 0 ? 0x8000 : 0);
  // Set in each normal operand, since a nonzero exponent with a clear integer bit is not a valid
  // encoding.
  const std::uint64_t top = std::uint64_t{1} << 63;
  switch ((r >> 1) % 5) {
    case 0: {
      // The mask clears the sign and the lowest exponent bit, so the exponent field is at most
      // 0x7FE and the double is neither an infinity nor a NaN. Negation puts the sign back.
      const PortableExtended widened(std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFF));
      return sign != 0 ? -widened : widened;
    }
    case 1:
      return Make({random() | top, static_cast<std::uint16_t>(sign | (1 + random() % 0x7FFE))});
    case 2:
      // A shift of at least 1 clears the integer bit; a shift of 63 leaves 0 or 1, so zero can
      // occur.
      return Make({random() >> (1 + random() % 63), sign});  // subnormal
    case 3:
      // At most four significand bits are set. The exponents mean 2^-15 to 2^16, so results stay
      // far from overflow and rounding alone is tested.
      return Make({top | (std::uint64_t{1} << (random() % 63)) | (random() % 4),
                   static_cast<std::uint16_t>(sign | (0x3FF0 + random() % 32))});
    default: {
      // Exponents 1 to 80 or 0x7FAF to 0x7FFE, where products and quotients can leave the range.
      const auto biased = (random() % 2) != 0 ? 1 + random() % 80 : 0x7FFE - random() % 80;
      return Make({random() | top, static_cast<std::uint16_t>(sign | biased)});
    }
  }
}

TEST(PortableExtendedAgainstX87, RandomOperandsGiveTheSameBits) {
  std::mt19937_64 random(20261218);
  for (int n = 0; n < 200000; ++n) {
    const PortableExtended a = RandomOperand(random);
    const PortableExtended b = RandomOperand(random);
    const long double ha = Hardware(a);
    const long double hb = Hardware(b);
    ASSERT_TRUE(SameBits(a * b, FromHardware(ha * hb))) << Hex(a) << " * " << Hex(b);
    ASSERT_TRUE(SameBits(a / b, FromHardware(ha / hb))) << Hex(a) << " / " << Hex(b);
    // A negative operand makes this an invalid operation, so the bits of the resulting NaN are
    // compared too.
    ASSERT_TRUE(SameBits(Sqrt(a), FromHardware(std::sqrt(ha)))) << "sqrt " << Hex(a);
    const auto hd = static_cast<double>(ha);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a.ToDouble()), std::bit_cast<std::uint64_t>(hd))
        << Hex(a);
    ASSERT_EQ(a < b, ha < hb) << Hex(a) << " < " << Hex(b);
    ASSERT_EQ(a == b, ha == hb) << Hex(a) << " == " << Hex(b);
  }
}
#endif

}  // namespace
