// Ulmatra's converter choke calculation alone (boost, buck and inverting on the fixture's
// T106 ring), and the whole start-up headless with its first calculation.
#include <benchmark/benchmark.h>

#include "ulmatra_calculation.h"
#include "ulmatra_session.h"

namespace {

void Calculation(benchmark::State& state) {
    const testing_support::UlmatraFixture fx;
    const int topology = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ulmatra::ConverterFields fields;
        fields.topology = topology;
        if (topology == ulmatra::kBuck) fields.Umin = "18", fields.Umax = "30", fields.Uout = "12";
        if (topology == ulmatra::kInverting) fields.Uout = "12", fields.Iout = "2";
        benchmark::DoNotOptimize(
            ulmatra::calculateConverterChoke(fields, testing_support::kRingT106, fx.microMetals, fx.wires));
    }
}
BENCHMARK(Calculation)->Arg(ulmatra::kBoost)->Arg(ulmatra::kBuck)->Arg(ulmatra::kInverting)->Unit(benchmark::kMicrosecond);

void StartUp(benchmark::State& state) {
    testing_support::UlmatraSuite suite;
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runUlmatra(suite, "end"));
}
BENCHMARK(StartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
