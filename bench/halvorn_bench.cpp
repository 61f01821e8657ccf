// Halvorn's start-up, headless: settings, folders, wire table, material list, first
// calculation; and one press of "Рассчитать".
#include <benchmark/benchmark.h>

#include "support/halvorn_session.h"

namespace {

void StartUp(benchmark::State& state) {
    testing_support::HalvornSuite suite;
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runHalvorn(suite, "end"));
}
BENCHMARK(StartUp)->Unit(benchmark::kMicrosecond);

void StartUpAndTenCalculations(benchmark::State& state) {
    testing_support::HalvornSuite suite;
    std::string script;
    for (int k = 0; k < 10; ++k) script += "click 1\n";
    script += "end\n";
    for (auto _ : state) benchmark::DoNotOptimize(testing_support::runHalvorn(suite, script));
}
BENCHMARK(StartUpAndTenCalculations)->Unit(benchmark::kMicrosecond);

}  // namespace
