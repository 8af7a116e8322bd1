#include "winsys/ExtendedPrecision.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

// Restores the control word the test found.
class ExtendedPrecisionTest : public testing::Test {
 protected:
  ~ExtendedPrecisionTest() override { SetControlWord(saved_); }

 private:
  std::uint16_t saved_ = ControlWord();
};

// A sum that needs more than a double's 53 bits of significand.
long double SmallStepAboveOne() {
  volatile long double one = 1.0L;
  volatile long double step = 0x1p-60L;
  return one + step;
}

TEST_F(ExtendedPrecisionTest, TurnsTheDoublePrecisionSomeSystemsStartWithIntoSixtyFourBits) {
  struct Case {
    std::uint16_t before;
    std::uint16_t after;
  };
  // 53 bits and round to nearest (wine's start), 24 bits, and 53 bits rounding toward zero:
  // only the precision field changes.
  for (const Case c : {Case{0x027F, 0x037F}, Case{0x007F, 0x037F}, Case{0x0E7F, 0x0F7F}}) {
    SetControlWord(c.before);
    winsys::UseExtendedPrecision();
    EXPECT_EQ(ControlWord(), c.after) << std::hex << c.before;
    EXPECT_EQ(winsys::PrecisionControl(), 3U);
  }
}

TEST_F(ExtendedPrecisionTest, LongDoubleArithmeticKeepsTheLowBits) {
  SetControlWord(0x027F);
  EXPECT_EQ(SmallStepAboveOne(), 1.0L);  // the fault this guards against
  winsys::UseExtendedPrecision();
  EXPECT_GT(SmallStepAboveOne(), 1.0L);
}

}  // namespace
