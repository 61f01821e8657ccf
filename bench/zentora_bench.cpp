// Zentora's two calculations alone, on the fixture's power-law ferrite and a 41.8 mm ring:
// the automatic calculation (wire choice, three passes, the turns added for the temperature)
// and the optimisation start; the three-output push-pull shows the cost of more windings.
#include <benchmark/benchmark.h>

#include "support/fixture_materials.h"
#include "zentora_calculation.h"

namespace {

struct Data {
    suite::FerriteMaterial material = testing_support::powerLawFerrite();
    suite::WireTable wires = testing_support::fixtureWireTable();
    zentora::RingCore ring{"41,8/26,2/12,5", 41.8, 26.2, 12.5, 99.6, 103.0};
};

zentora::PulseFields threeOutputs() {
    zentora::PulseFields f;
    f.scheme = zentora::kPushPull;
    f.out[1].U = "5", f.out[1].I = "3", f.out[1].rectifier = zentora::kBridgeRectifier;
    f.out[2].U = "15", f.out[2].I = "1", f.out[2].rectifier = zentora::kBipolar;
    return f;
}

void Automatic(benchmark::State& state) {
    const Data d;
    for (auto _ : state) {
        zentora::PulseFields f;
        benchmark::DoNotOptimize(zentora::automaticCalculation(f, d.ring, d.material, d.wires));
    }
}
BENCHMARK(Automatic)->Unit(benchmark::kMicrosecond);

void AutomaticThreeOutputs(benchmark::State& state) {
    const Data d;
    for (auto _ : state) {
        zentora::PulseFields f = threeOutputs();
        benchmark::DoNotOptimize(zentora::automaticCalculation(f, d.ring, d.material, d.wires));
    }
}
BENCHMARK(AutomaticThreeOutputs)->Unit(benchmark::kMicrosecond);

void OptimisationStart(benchmark::State& state) {
    const Data d;
    for (auto _ : state) {
        zentora::PulseFields f;
        benchmark::DoNotOptimize(zentora::optimisationStart(f, d.ring, d.material, d.wires));
    }
}
BENCHMARK(OptimisationStart)->Unit(benchmark::kMicrosecond);

}  // namespace
