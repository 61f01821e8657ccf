// Number parsing, result formats, key lookup and the parameter-file round trip.
#include <benchmark/benchmark.h>

#include <string>

#include "core/key_lookup.h"
#include "core/numbers.h"
#include "core/parameter_file.h"
#include "core/wire_table.h"

namespace {

// Builds a wire-table text of 101 entries with three keys each (d, diz, m), in the tab, equals and
// CRLF form the fixtures use. std::to_string writes six decimals, so n = 1 gives "d1\t= 0.075000".
std::string wireText() {
    std::string text;
    for (int n = 1; n <= 101; ++n) {
        text += "d" + std::to_string(n) + "\t= " + std::to_string(0.05 + 0.025 * n) + "\r\n";
        text += "diz" + std::to_string(n) + "\t= " + std::to_string(0.06 + 0.027 * n) + "\r\n";
        text += "m" + std::to_string(n) + "\t= 1.5\r\n";
    }
    return text;
}

void ParseNumber(benchmark::State& state) {
    for (auto _ : state) {
        // The field is rebuilt on every pass, so each parse starts from the comma form "26,9" and
        // not from whatever parseNumber leaves in the string.
        std::string field = "26,9";
        benchmark::DoNotOptimize(suite::parseNumber(field));
    }
}
BENCHMARK(ParseNumber);

void FormatFixed(benchmark::State& state) {
    double v = 310.5;
    for (auto _ : state) benchmark::DoNotOptimize(suite::formatFixed(v, 3));
}
BENCHMARK(FormatFixed);

// The key sought, use_D, is the fourteenth and last line of the text, which is the worst place for
// a search that starts at the top.
void KeyLookupLastOfFourteen(benchmark::State& state) {
    const std::string file =
        "core\t= D 26.9/14.7/11.2\r\nmater\t= 125u Kool Mu Magnetics\r\nstek\t= 1\r\nanother\t= 0\r\nL\t= 20\r\n"
        "Uimp\t= 24\r\nUdc\t= 12\r\nInom\t= 10\r\nImin\t= 1\r\nus_Imin= 0\r\nF\t= 100\r\nj\t= 7\r\ndprov\t= 1\r\n"
        "use_D\t= 0\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(suite::lookupKey(file, "use_D"));
}
BENCHMARK(KeyLookupLastOfFourteen);

void WireTableOf101(benchmark::State& state) {
    const std::string text = wireText();
    for (auto _ : state) benchmark::DoNotOptimize(suite::WireTable::fromText(text));
}
BENCHMARK(WireTableOf101);

// Formats four keys into a parameter file and reads the text straight back into the same key
// table. Each iteration therefore times one write and one read of the same keys.
void ParameterFileRoundTrip(benchmark::State& state) {
    std::string a = "D 26.9/14.7/11.2", b = "125u Kool Mu Magnetics", c = "100";
    int n = 1;
    suite::KeyTable keys{suite::textKey("core", a), suite::textKey("mater", b), suite::textKey("F", c),
                         suite::integerKey("use_D", n)};
    for (auto _ : state) {
        std::string bytes = suite::formatParameterFile(keys, "Halvorn");
        // The first two bytes of the formatted file are dropped, and only the text after them is
        // handed to applyParameterText.
        suite::applyParameterText(std::string(bytes.begin() + 2, bytes.end()), keys);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ParameterFileRoundTrip);

}  // namespace
