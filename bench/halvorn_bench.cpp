// Halvorn's choke calculation alone, and the whole start-up, headless: settings, folders,
// wire table, material list, catalogue, first calculation (and ten presses of "Рассчитать").
#include <benchmark/benchmark.h>

#include "halvorn_calculation.h"
#include "start_up_runs.h"
#include "support/fixture_materials.h"
#include "support/halvorn_session.h"

namespace {

// The material, wire table and ring are made once. Only calculateChoke runs inside the timed loop,
// each time on freshly default fields.
void Calculation(benchmark::State& state) {
    const suite::PowderMaterial material =
        testing_support::fixturePowderMaterial("125u Kool Mu Magnetics", testing_support::kFixtureKoolMu125);
    const suite::WireTable wires = testing_support::fixtureWireTable();
    const halvorn::RingCore ring{26.9, 14.7, 11.2, 65.4, 63.5};
    for (auto _ : state) {
        halvorn::ChokeFields fields;
        benchmark::DoNotOptimize(halvorn::calculateChoke(fields, ring, material, wires));
    }
}
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

void StartUp(benchmark::State& state) {
    // The suite folder is made once, before timing, so each iteration measures only a start-up
    // whose script is just "end".
    testing_support::HalvornSuite suite;
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runHalvorn(suite, "end"));
}
BENCHMARK(StartUp)->Unit(benchmark::kMicrosecond);

void StartUpAndTenCalculations(benchmark::State& state) {
    // The same start-up, followed by ten presses of the calculate button, through
    // bench_support::startUpAndTenCalculations.
    bench_support::startUpAndTenCalculations<testing_support::HalvornSuite>(state, testing_support::runHalvorn);
}
BENCHMARK(StartUpAndTenCalculations)->Unit(benchmark::kMicrosecond);

}  // namespace
