// Quendra's inverse calculation alone, on the fixture's power-law ferrite and the core with
// a gap law (E 20/10/6), and on a gap by the fringing model (E 25/13/7).
#include <benchmark/benchmark.h>

#include "quendra_calculation.h"
#include "support/fixture_materials.h"

namespace {

void run(benchmark::State& state, const quendra::FerriteCore& core, const char* gap) {
    const suite::FerriteMaterial material = testing_support::powerLawFerrite();
    const suite::WireTable wires = testing_support::fixtureWireTable();
    for (auto _ : state) {
        quendra::ZcsFields fields;
        fields.gapOrAl = gap;
        benchmark::DoNotOptimize(quendra::calculateZcs(fields, core, material, wires));
    }
}

void CalculationGapLaw(benchmark::State& state) { run(state, {32, 50, 46, 1800, 160, -0.7}, "0,25"); }
void CalculationFringing(benchmark::State& state) { run(state, {52, 87, 57.5, 1800, 0, 0}, "0,5"); }
BENCHMARK(CalculationGapLaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalculationFringing)->Unit(benchmark::kMicrosecond);

}  // namespace
