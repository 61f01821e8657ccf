// Tamvelo's push-pull calculation alone, on the fixture's power-law ferrite, and the core
// chooser's opening and "Применить" as the start-up runs them, on the shipped catalogue.
#include <benchmark/benchmark.h>

#include "dialogs/core_chooser.h"
#include "frame/session.h"
#include "headless/headless_backend.h"
#include "support/fixture_materials.h"
#include "tamvelo_calculation.h"

#include <sstream>

namespace {

void Calculation(benchmark::State& state) {
    const suite::FerriteMaterial material = testing_support::powerLawFerrite();
    const suite::WireTable wires = testing_support::fixtureWireTable();
    const tamvelo::PushPullCore core{95.89, 415.48, 89.65, 2200, 95.89 * 89.65 / 1000, 4};
    for (auto _ : state) {
        tamvelo::PushPullFields fields;
        fields.outputs[1] = {"12", "50", "0,63", 2};
        fields.outputs[2] = {"5", "10", "0,63", 1};
        benchmark::DoNotOptimize(tamvelo::calculatePushPull(fields, core, material, wires));
    }
}
BENCHMARK(Calculation)->Unit(benchmark::kMicrosecond);

// Reads the shipped catalogue (some 230 cores), lists the rings and applies the default ring.
void ChooserWithoutWindow(benchmark::State& state) {
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    dlg::setBackend(&backend);
    suite::session().writeFiles = false;
    for (auto _ : state) {
        suite::CCoresDlg chooser("R 36.0/23.0/15.0", "R 36.0/23.0/15.0", SUITE_DATA_DIR "/", 2200);
        benchmark::DoNotOptimize(chooser.applyWithoutWindow());
    }
    dlg::setBackend(nullptr);
}
BENCHMARK(ChooserWithoutWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
