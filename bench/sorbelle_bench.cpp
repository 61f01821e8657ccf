// Sorbelle's PFC choke calculation alone (the defaults, and a 1 kW design with two strands),
// and the whole start-up headless with ten presses of "Рассчитать".
#include <benchmark/benchmark.h>

#include "sorbelle/sorbelle_session.h"
#include "sorbelle_calculation.h"

namespace {

void calculate(benchmark::State& state, const char* power, const sorbelle::RingCore& ring) {
    suite::PowderMaterial material;
    material.name = "125u Kool Mu Magnetics";
    material.loadText(testing_support::kFixtureKoolMu125);
    const suite::WireTable wires = suite::WireTable::fromText(testing_support::kFixtureWires);
    for (auto _ : state) {
        sorbelle::PfcFields fields;
        fields.P2 = power;
        benchmark::DoNotOptimize(sorbelle::calculatePfcChoke(fields, ring, material, wires));
    }
}

void Calculation(benchmark::State& state) { calculate(state, "100", {26.9, 14.7, 11.2, 65.4, 63.5}); }
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

void CalculationOneKilowatt(benchmark::State& state) { calculate(state, "1000", {46.7, 24.1, 18, 199, 107}); }
BENCHMARK(CalculationOneKilowatt)->Unit(benchmark::kMicrosecond);

void StartUpAndTenCalculations(benchmark::State& state) {
    testing_support::SorbelleSuite suite;
    std::string script;
    for (int k = 0; k < 10; ++k) script += "click 1\n";
    script += "end\n";
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runSorbelle(suite, script));
}
BENCHMARK(StartUpAndTenCalculations)->Unit(benchmark::kMicrosecond);

}  // namespace
