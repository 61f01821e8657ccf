// Halvorn's choke calculation alone, and the whole start-up, headless: settings, folders,
// wire table, material list, catalogue, first calculation (and ten presses of "Рассчитать").
#include <benchmark/benchmark.h>

#include "halvorn_calculation.h"
#include "support/halvorn_session.h"

namespace {

void Calculation(benchmark::State& state) {
    suite::PowderMaterial material;
    material.name = "125u Kool Mu Magnetics";
    material.loadText(testing_support::kFixtureKoolMu125);
    const suite::WireTable wires = suite::WireTable::fromText(testing_support::kFixtureWires);
    const halvorn::RingCore ring{26.9, 14.7, 11.2, 65.4, 63.5};
    for (auto _ : state) {
        halvorn::ChokeFields fields;
        benchmark::DoNotOptimize(halvorn::calculateChoke(fields, ring, material, wires));
    }
}
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

void StartUp(benchmark::State& state) {
    testing_support::HalvornSuite suite;
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runHalvorn(suite, "end"));
}
BENCHMARK(StartUp)->Unit(benchmark::kMicrosecond);

void StartUpAndTenCalculations(benchmark::State& state) {
    testing_support::HalvornSuite suite;
    std::string script;
    for (int k = 0; k < 10; ++k) script += "click 1\n";
    script += "end\n";
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runHalvorn(suite, script));
}
BENCHMARK(StartUpAndTenCalculations)->Unit(benchmark::kMicrosecond);

}  // namespace
