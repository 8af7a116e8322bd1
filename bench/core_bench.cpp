/*
 * Times single calls of the calculation and of the number conversions, with no form or controls
 * around them. The calculation benchmarks pass values through CalculateUnit's shared variables:
 * two inputs are set once before the loop, the argument names those two, and the result is read
 * from a third. They overwrite one another's variables, so each must set both of its own inputs.
 * Most conversion benchmarks cycle through a fixed list, so their time is an average over that mix
 * and shifts when the list changes.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CalculateUnit.h"
#include "core/FloatToStr.h"
#include "core/StrToFloat.h"

namespace {

void BM_CalculateVoltFromOhmAmpere(benchmark::State& state) {
  CalculateUnit::R = 4;
  CalculateUnit::I = 3;
  for (auto _ : state) {
    CalculateUnit::CalculateVolt(CalculateUnit::Ohm | CalculateUnit::Ampere);
    benchmark::DoNotOptimize(CalculateUnit::U);
  }
}
BENCHMARK(BM_CalculateVoltFromOhmAmpere);

void BM_CalculateWattFromVoltOhm(benchmark::State& state) {
  CalculateUnit::U = 12;
  CalculateUnit::R = 4;
  for (auto _ : state) {
    CalculateUnit::CalculateWatt(CalculateUnit::Volt | CalculateUnit::Ohm);
    benchmark::DoNotOptimize(CalculateUnit::P);
  }
}
BENCHMARK(BM_CalculateWattFromVoltOhm);

void BM_CalculateOhmFromWattAmpere(benchmark::State& state) {
  CalculateUnit::P = 36;
  CalculateUnit::I = 3;
  for (auto _ : state) {
    CalculateUnit::CalculateOhm(CalculateUnit::Watt | CalculateUnit::Ampere);
    benchmark::DoNotOptimize(CalculateUnit::R);
  }
}
BENCHMARK(BM_CalculateOhmFromWattAmpere);

// Of the four pairs timed here, only this one needs a square root: I = sqrt(P / R), so sqrt(36 /
// 4) = 3.
void BM_CalculateAmpereRoot(benchmark::State& state) {
  CalculateUnit::P = 36;
  CalculateUnit::R = 4;
  for (auto _ : state) {
    CalculateUnit::CalculateAmpere(CalculateUnit::Watt | CalculateUnit::Ohm);
    benchmark::DoNotOptimize(CalculateUnit::I);
  }
}
BENCHMARK(BM_CalculateAmpereRoot);

// Results a calculation writes: short integers, repeating fractions, roots, tiny and huge values.
const std::vector<double>& WrittenValues() {
  // Built on the first call, which the benchmarks make before their loops, so construction is not
  // timed. 1e15 - 1 and 1e15 are neighbours with fifteen and sixteen digits.
  static const std::vector<double> values = {
      36,        3,
      2.5,       -2.5,
      1.0 / 3,   2.0 / 3,
      25.0 / 3,  std::sqrt(2.0),
      0.0001,    1e-5,
      1.5e-7,    1e15,
      1e15 - 1,  1e100,
      123.456,   230.0,
      0.015625,  6.02e23,
      1e-300,    4.7e3,
      0.1 + 0.2, 1e16,
      0,         -1.0 / 7,
      9.81,      std::sqrt(12.0 * 4),
  };
  return values;
}

void BM_FloatToStr(benchmark::State& state) {
  const std::vector<double>& values = WrittenValues();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::FloatToStr(values[k]));
    // Wrapping by comparison works for a list of any length above zero and keeps a division out of
    // the timed loop.
    if (++k == values.size()) {
      k = 0;
    }
  }
}
BENCHMARK(BM_FloatToStr);

// The same texts into a buffer of the caller's, as the calculation writes them: no allocation.
void BM_FloatToText(benchmark::State& state) {
  const std::vector<double>& values = WrittenValues();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::FloatToText(values[k]));
    if (++k == values.size()) {
      k = 0;
    }
  }
}
BENCHMARK(BM_FloatToText);

// Texts a user types: up to 20 characters.
const std::vector<std::u16string>& TypedTexts() {
  // The last text, 2.2e-308, lies just below the smallest normal double, about 2.225e-308.
  static const std::vector<std::u16string> texts = {
      u"12",
      u"4",
      u"230",
      u"0.5",
      u".25",
      u"3.14159",
      u"1e3",
      u"-2.5",
      u" 12 ",
      u"1.5E-7",
      u"0.000012345",
      u"6.02e23",
      u"12345.6789",
      u"99999999999999",
      u"0.333333333333333",
      u"1.23456789012346E17",
      u"+7",
      u"1000000",
      u"2.2e-308",
  };
  return texts;
}

void BM_StrToFloat(benchmark::State& state) {
  const std::vector<std::u16string>& texts = TypedTexts();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::StrToFloat(texts[k]));
    if (++k == texts.size()) {
      k = 0;
    }
  }
}
BENCHMARK(BM_StrToFloat);

// A pasted text of 100,000 characters: the work grows linearly with the length.
void BM_StrToFloatLongText(benchmark::State& state) {
  // The zeros lead, so they add length but leave the value at 1.5.
  const std::u16string text = std::u16string(100000, u'0') + u"1.5";
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::StrToFloat(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrToFloatLongText);

}  // namespace

BENCHMARK_MAIN();
