// Korvane's flyback calculation alone, on the fixture's power-law ferrite.
#include <benchmark/benchmark.h>

#include "korvane_calculation.h"
#include "support/fixture_data.h"

namespace {

void Calculation(benchmark::State& state) {
    suite::FerriteMaterial material;
    material.name = "Power law";
    material.loadText(testing_support::kPowerLawFerrite);
    const suite::WireTable wires = suite::WireTable::fromText(testing_support::kFixtureWires);
    const korvane::FerriteCore core{52, 87, 57.5, 1800, 0, 0};
    for (auto _ : state) {
        korvane::FlybackFields fields;
        benchmark::DoNotOptimize(korvane::calculateFlyback(fields, core, material, wires));
    }
}
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

}  // namespace
