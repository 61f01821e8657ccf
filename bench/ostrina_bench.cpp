// Ostrina's transformer calculation alone (three passes of the layout), on a bobbin and on a
// ring, and the whole start-up headless: settings, folders, wire table, first calculation.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ostrina_calculation.h"
#include "ostrina_dialog.h"
#include "support/fixture_data.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

const suite::WireTable& wires() {
    static const suite::WireTable table = suite::WireTable::fromText(testing_support::kFixtureWires);
    return table;
}

void CalculationShL(benchmark::State& state) {
    for (auto _ : state) {
        ostrina::TransformerFields fields;
        benchmark::DoNotOptimize(ostrina::calculateTransformer(fields, wires()));
    }
}
BENCHMARK(CalculationShL)->Unit(benchmark::kMicrosecond);

// A ring with five secondaries, one of them centre-tapped: the layer walk of every winding.
void CalculationRingFiveWindings(benchmark::State& state) {
    for (auto _ : state) {
        ostrina::TransformerFields fields;
        fields.core = ostrina::kRing;
        fields.lst = "120", fields.hst = "70", fields.lok = "50";
        fields.U2 = {"24", "12", "15", "5", "30"};
        fields.I2 = {"2", "1", "1", "2", "0.5"};
        fields.centreTap = {1, 0, 0, 0, 0};
        benchmark::DoNotOptimize(ostrina::calculateTransformer(fields, wires()));
    }
}
BENCHMARK(CalculationRingFiveWindings)->Unit(benchmark::kMicrosecond);

void StartUp(benchmark::State& state) {
    testing_support::TempFolder root;
    root.writeUtf16("Wire.txt", testing_support::kFixtureWires);
    std::filesystem::create_directories(root.path() / "Ostrina");
    for (auto _ : state)
        benchmark::DoNotOptimize(testing_support::runProgramDialog<COstrinaDlg>(root.path() / "Ostrina", "end"));
}
BENCHMARK(StartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
