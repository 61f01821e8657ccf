#pragma once
// The benchmark of a whole headless start-up of a program's window followed by ten presses
// of "Рассчитать", in a fixture suite folder made once.

#include <benchmark/benchmark.h>

#include <string>

namespace bench_support {

// `run(suite, script)` starts the window in `suite` and plays the script.
template <class Suite, class Run>
void startUpAndTenCalculations(benchmark::State& state, Run run) {
    Suite suite;
    std::string script;
    for (int k = 0; k < 10; ++k) script += "click 1\n";
    script += "end\n";
    for (auto _ : state) benchmark::DoNotOptimize(run(suite, script));
}

}  // namespace bench_support
