// Dervola's group-choke calculation alone (four outputs, and two bipolar ones), and the
// whole start-up headless with ten presses of "Рассчитать".
#include <benchmark/benchmark.h>

#include "dervola_calculation.h"
#include "dervola_session.h"
#include "start_up_runs.h"
#include "support/fixture_data.h"

namespace {

// Fixture data shared by the two calculation benchmarks: a powder material loaded from fixture
// text, the wire table and one ring. Each benchmark builds it once, before timing.
struct Data {
    suite::PowderMaterial material;
    suite::WireTable wires = suite::WireTable::fromText(testing_support::kDervolaWires);
    const dervola::RingCore ring{26.92, 14.48, 11.1, 66.87, 61.04};
    Data() {
        material.name = "-26 MicroMetals Yellow-White";
        material.loadText(testing_support::kDervolaMicroMetals26);
    }
};

void Calculation(benchmark::State& state) {
    const Data data;
    for (auto _ : state) {
        // Fresh default fields on every pass, because the calculation writes its results into them
        // and a reused set would carry one pass's output into the next.
        dervola::GroupChokeFields fields;
        benchmark::DoNotOptimize(dervola::calculateGroupChoke(fields, data.ring, data.material, data.wires));
    }
}
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

void CalculationBipolar(benchmark::State& state) {
    const Data data;
    for (auto _ : state) {
        dervola::GroupChokeFields fields;
        // Outputs 0 and 2 are made bipolar and the desired diameters are switched on. The rest of
        // the fields stay at their defaults.
        fields.out[0].bipolar = fields.out[2].bipolar = 1;
        fields.useDiameters = 1;
        benchmark::DoNotOptimize(dervola::calculateGroupChoke(fields, data.ring, data.material, data.wires));
    }
}
BENCHMARK(CalculationBipolar)->Unit(benchmark::kMicrosecond);

void StartUpAndTenCalculations(benchmark::State& state) {
    // The shared template starts the headless window once per iteration and plays ten "click 1"
    // lines and then "end".
    bench_support::startUpAndTenCalculations<testing_support::DervolaSuite>(state, testing_support::runDervola);
}
BENCHMARK(StartUpAndTenCalculations)->Unit(benchmark::kMicrosecond);

}  // namespace
