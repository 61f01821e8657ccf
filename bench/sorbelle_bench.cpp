// Sorbelle's PFC choke calculation alone (the defaults, and a 1 kW design with two strands),
// and the whole start-up headless with ten presses of "Рассчитать".
#include <benchmark/benchmark.h>

#include "sorbelle/sorbelle_session.h"
#include "start_up_runs.h"
#include "support/fixture_materials.h"
#include "sorbelle_calculation.h"

namespace {

// Both calculation benchmarks share this body; only the power field and the ring differ. The 125u
// material and the fixture wire table are made once, before timing.
void calculate(benchmark::State& state, const char* power, const sorbelle::RingCore& ring) {
    const suite::PowderMaterial material =
        testing_support::fixturePowderMaterial("125u Kool Mu Magnetics", testing_support::kFixtureKoolMu125);
    const suite::WireTable wires = testing_support::fixtureWireTable();
    for (auto _ : state) {
        sorbelle::PfcFields fields;
        // The power is the only field changed from the defaults, and it is set again on fresh
        // fields every pass.
        fields.P2 = power;
        benchmark::DoNotOptimize(sorbelle::calculatePfcChoke(fields, ring, material, wires));
    }
}

// Power "100" on the smaller ring.
void Calculation(benchmark::State& state) { calculate(state, "100", {26.9, 14.7, 11.2, 65.4, 63.5}); }
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

// Power "1000" on the larger ring.
void CalculationOneKilowatt(benchmark::State& state) { calculate(state, "1000", {46.7, 24.1, 18, 199, 107}); }
BENCHMARK(CalculationOneKilowatt)->Unit(benchmark::kMicrosecond);

void StartUpAndTenCalculations(benchmark::State& state) {
    // The headless start-up is followed by ten "click 1" lines and then "end", all inside the
    // timed loop.
    bench_support::startUpAndTenCalculations<testing_support::SorbelleSuite>(state, testing_support::runSorbelle);
}
BENCHMARK(StartUpAndTenCalculations)->Unit(benchmark::kMicrosecond);

}  // namespace
