// The extended arithmetic per operation: the x87 hardware against the portable type, on the
// same operands, and the decimal conversions against the C and C++ libraries'.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/DecimalToBinary.h"
#include "core/Extended.h"
#include "core/PortableExtended.h"
#include "core/ScientificDigits.h"

namespace {

using rtl::PortableExtended;

// Operands as the calculations meet them: doubles of every magnitude a user types.
const std::vector<double>& Operands() {
  // The fixed seed and the single shared list give the hardware and the portable benchmarks of one
  // build identical operands, so their times can be compared directly.
  static const std::vector<double> values = [] {
    std::mt19937_64 random(42);
    std::vector<double> v(1024);
    for (double& x : v) {
      // The fraction runs from 1 to 1.999999 and the exponent from -100 to 99; draws of 500000 and
      // 103 give 1.5 * 2^3 = 12. No operand is zero or negative, so dividing and taking roots stay
      // on the ordinary path.
      x = std::ldexp(1.0 + static_cast<double>(random() % 1000000) / 1000000,
                     static_cast<int>(random() % 200) - 100);
    }
    return v;
  }();
  return values;
}

template <typename T, typename Op>
void Run(benchmark::State& state, Op op) {
  const std::vector<double>& v = Operands();
  // The doubles are converted to T before the loop, so only the operation and the copying of its
  // operands are timed.
  std::vector<T> x(v.begin(), v.end());
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask stands in for a remainder and relies on Operands() holding exactly 1024 values;
    // another length needs another mask. Neighbours form the pairs, and the last value is paired
    // with the first.
    const T a = x[i & 1023];
    const T b = x[(i + 1) & 1023];
    benchmark::DoNotOptimize(op(a, b));
    ++i;
  }
}

#if LDBL_MANT_DIG == 64
void BM_Multiply_X87(benchmark::State& s) {
  Run<long double>(s, [](long double a, long double b) { return a * b; });
}
void BM_Divide_X87(benchmark::State& s) {
  Run<long double>(s, [](long double a, long double b) { return a / b; });
}
void BM_Sqrt_X87(benchmark::State& s) {
  Run<long double>(s, [](long double a, long double) { return std::sqrt(a); });
}
// The time includes the multiplication, so the rounding to double alone is roughly the difference
// from BM_Multiply_X87. Products stay below 2^200, well within the double range, so none
// overflows.
void BM_ToDouble_X87(benchmark::State& s) {
  Run<long double>(s, [](long double a, long double b) { return static_cast<double>(a * b); });
}
void BM_Compare_X87(benchmark::State& s) {
  Run<long double>(s, [](long double a, long double b) { return a < b; });
}
BENCHMARK(BM_Multiply_X87);
BENCHMARK(BM_Divide_X87);
BENCHMARK(BM_Sqrt_X87);
BENCHMARK(BM_ToDouble_X87);
BENCHMARK(BM_Compare_X87);
#endif

void BM_Multiply_Portable(benchmark::State& s) {
  Run<PortableExtended>(s, [](PortableExtended a, PortableExtended b) { return a * b; });
}
void BM_Divide_Portable(benchmark::State& s) {
  Run<PortableExtended>(s, [](PortableExtended a, PortableExtended b) { return a / b; });
}
void BM_Sqrt_Portable(benchmark::State& s) {
  // Sqrt is found through its argument's namespace, which is why it needs no rtl:: prefix.
  Run<PortableExtended>(s, [](PortableExtended a, PortableExtended) { return Sqrt(a); });
}
void BM_ToDouble_Portable(benchmark::State& s) {
  Run<PortableExtended>(s,
                        [](PortableExtended a, PortableExtended b) { return (a * b).ToDouble(); });
}
void BM_Compare_Portable(benchmark::State& s) {
  Run<PortableExtended>(s, [](PortableExtended a, PortableExtended b) { return a < b; });
}
BENCHMARK(BM_Multiply_Portable);
BENCHMARK(BM_Divide_Portable);
BENCHMARK(BM_Sqrt_Portable);
BENCHMARK(BM_ToDouble_Portable);
BENCHMARK(BM_Compare_Portable);

// Texts the number reading hands over: a typed value, and one beyond the double range.
const char kTyped[] = "123456e-3";
// About 1.2e4018: far above the largest double, about 1.8e308, yet below the extended limit of
// about 1.2e4932.
const char kHuge[] = "1234567890123456789e4000";

void BM_ReadExtendedHuge_Strtold(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(kHuge, nullptr));
  }
}
void BM_ReadExtendedHuge_Portable(benchmark::State& state) {
  // sizeof counts the terminating null, which must stay outside the range. The splitting is done
  // inside the loop because strtold also has to parse the text.
  const char* const end = kHuge + sizeof kHuge - 1;
  for (auto _ : state) {
    const rtl::DecimalText t = rtl::SplitDecimalText(kHuge, end);
    benchmark::DoNotOptimize(rtl::DecimalToBinary(t.digits, t.exponent10, rtl::kExtendedFormat));
  }
}
BENCHMARK(BM_ReadExtendedHuge_Strtold);
BENCHMARK(BM_ReadExtendedHuge_Portable);

#if defined(__cpp_lib_to_chars)
// The guard's macro stands for full floating-point support, so a library that converts only
// integers does not build this pair.
void BM_ReadDouble_FromChars(benchmark::State& state) {
  double out = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::from_chars(kTyped, kTyped + sizeof kTyped - 1, out));
  }
}
void BM_Digits_ToChars(benchmark::State& state) {
  char text[32];
  double value = 0.1234567;
  for (auto _ : state) {
    // Precision 17 means seventeen digits after the point, eighteen in all. With the point and an
    // exponent such as e-01 that makes 23 characters, so the 32 of the buffer are enough.
    benchmark::DoNotOptimize(
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17));
  }
}
BENCHMARK(BM_ReadDouble_FromChars);
BENCHMARK(BM_Digits_ToChars);
#endif
// This pair stands outside the guard, so it is still measured where the library's conversions are
// not available.
void BM_ReadDouble_Portable(benchmark::State& state) {
  double out = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::PortableReadDouble(kTyped, kTyped + sizeof kTyped - 1, out));
  }
}
void BM_Digits_Portable(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::PortableScientificDigits(0.1234567));
  }
}
BENCHMARK(BM_ReadDouble_Portable);
BENCHMARK(BM_Digits_Portable);

}  // namespace

BENCHMARK_MAIN();
