#include <benchmark/benchmark.h>

#include "core/CalculateUnit.h"

namespace {

void BM_CalculateWattFromVoltOhm(benchmark::State& state) {
  CalculateUnit::U = 12;
  CalculateUnit::R = 4;
  for (auto _ : state) {
    CalculateUnit::CalculateWatt(CalculateUnit::Volt | CalculateUnit::Ohm);
    benchmark::DoNotOptimize(CalculateUnit::P);
  }
}
BENCHMARK(BM_CalculateWattFromVoltOhm);

void BM_CalculateAmpereRoot(benchmark::State& state) {
  CalculateUnit::P = 36;
  CalculateUnit::R = 4;
  for (auto _ : state) {
    CalculateUnit::CalculateAmpere(CalculateUnit::Watt | CalculateUnit::Ohm);
    benchmark::DoNotOptimize(CalculateUnit::I);
  }
}
BENCHMARK(BM_CalculateAmpereRoot);

}  // namespace

BENCHMARK_MAIN();
