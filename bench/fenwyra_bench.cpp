// Fenwyra's PFC choke calculation alone, on the fixture's power-law ferrite: the defaults
// (one design pass), and a 1 kW design at 400 kHz whose gap is raised 53 times.
#include <benchmark/benchmark.h>

#include "fenwyra_calculation.h"
#include "support/fixture_materials.h"

namespace {

void calculate(benchmark::State& state, fenwyra::PfcFields inputs) {
    const suite::FerriteMaterial material = testing_support::powerLawFerrite("N87 Epcos");
    const suite::WireTable wires = testing_support::fixtureWireTable();
    const suite::GappedFerriteCore core{120, 140, 80, 1800, 0, 0};
    for (auto _ : state) {
        fenwyra::PfcFields fields = inputs;
        benchmark::DoNotOptimize(fenwyra::calculatePfcChoke(fields, core, material, wires));
    }
}

void Calculation(benchmark::State& state) { calculate(state, {}); }
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

void CalculationOfFiftyFourPasses(benchmark::State& state) {
    fenwyra::PfcFields f;
    f.P2 = "1000", f.F = "400", f.ripple = "150", f.gapOrAl = "2";
    calculate(state, f);
}
BENCHMARK(CalculationOfFiftyFourPasses)->Unit(benchmark::kMicrosecond);

}  // namespace
