// Brisolt's flyback calculation alone: the defaults on one ring, and a stack of three rings
// with five secondaries and the desired diameters.
#include <benchmark/benchmark.h>

#include "brisolt_calculation.h"
#include "support/fixture_data.h"
#include "support/fixture_materials.h"

namespace {

// The material and wire table are built once, outside the timed loop, so only the calculation is
// measured. The fields are copied fresh from `start` on every pass because calculateFlyback writes
// its results back into them, and with an automatic reflected voltage it also writes the Ur field.
void calculate(benchmark::State& state, const brisolt::FlybackFields& start, const suite::PowderRing& ring) {
    const suite::PowderMaterial material =
        testing_support::fixturePowderMaterial("60u Kool Mu Magnetics", testing_support::kFixtureKoolMu60);
    const suite::WireTable wires = testing_support::fixtureWireTable();
    for (auto _ : state) {
        brisolt::FlybackFields fields = start;
        benchmark::DoNotOptimize(brisolt::calculateFlyback(fields, ring, material, wires));
    }
}

// Default-constructed fields on a single ring of the 60u material.
void Calculation(benchmark::State& state) { calculate(state, {}, {32.8, 20.1, 10.7, 67.8, 81.4}); }
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

void CalculationThreeRingsFiveSecondaries(benchmark::State& state) {
    brisolt::FlybackFields fields;
    // The ring count is a text field like every other input; "3" is the largest stack the
    // calculation accepts.
    fields.ringCount = "3";
    // With desired diameters on, chooseWire keeps each winding's typed diameter and counts strands
    // for it, instead of picking a wire from the table.
    fields.useDiameters = 1;
    fields.d1 = "0.4";
    fields.secondaries = {{{"24", "1", "0.8", "0.6"},
                           {"12", "0.5", "0.6", "0.4"},
                           {"5", "1.5", "0.4", "0.63"},
                           {"15", "0.2", "0.7", "0.2"},
                           {"3.3", "0.3", "0.4", "0.3"}}};
    calculate(state, fields, {46.7, 24.1, 18, 199, 107});
}
BENCHMARK(CalculationThreeRingsFiveSecondaries)->Unit(benchmark::kMicrosecond);

}  // namespace
