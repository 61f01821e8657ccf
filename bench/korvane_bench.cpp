// Korvane's flyback calculation alone, on the fixture's power-law ferrite.
#include <benchmark/benchmark.h>

#include "korvane_calculation.h"
#include "support/fixture_materials.h"

namespace {

// The material, wire table and core are built once, outside the timed loop. Each iteration runs
// calculateFlyback on freshly default fields, so results written by one pass never feed the next.
void Calculation(benchmark::State& state) {
    const suite::FerriteMaterial material = testing_support::powerLawFerrite();
    const suite::WireTable wires = testing_support::fixtureWireTable();
    const korvane::FerriteCore core{52, 87, 57.5, 1800, 0, 0};
    for (auto _ : state) {
        korvane::FlybackFields fields;
        benchmark::DoNotOptimize(korvane::calculateFlyback(fields, core, material, wires));
    }
}
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

}  // namespace
