// Wire.txt as the programs read it at start-up. The input is the file. The table's columns
// stay of one length within the limit, and a non-empty table answers every wanted
// diameter with one of its wires.

#include <cmath>

#include "core/numbers.h"
#include "core/text_file.h"
#include "core/wire_table.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const suite::TextRead file = suite::readUtf16File(fuzz::writeScratchFile("Wire.txt", data, size));
    fuzz::require(file.ok(), "Wire.txt cannot be read");
    const suite::WireTable wires = suite::WireTable::fromText(file.text);

    const std::size_t n = wires.d.size();
    fuzz::require(n <= static_cast<std::size_t>(suite::WireTable::kMaxWires), "more wires than the table holds");
    fuzz::require(wires.diz.size() == n && wires.S.size() == n && wires.m.size() == n,
                  "the wire table's columns differ in length");
    fuzz::require(wires.last() == static_cast<int>(n) - 1, "the last wire is not the table's last");
    for (std::size_t i = 0; i < n; ++i)
        fuzz::require(std::isfinite(wires.d[i]) && std::isfinite(wires.diz[i]) && std::isfinite(wires.m[i]),
                      "a wire's number is not finite");
    // A table without wires ends the program's start-up; only a usable one meets the rest.
    if (wires.empty()) return 0;

    const double maxDiameter = wires.d.back();
    const double wanted[] = {0, -1, 1e-300, 0.5, 1, maxDiameter, maxDiameter * 2, 1e300, wires.d.front()};
    for (double w : wanted) {
        const suite::WireTable::Standard s = wires.standardDiameter(w);
        fuzz::require(s.index >= 0 && s.index <= wires.last(), "a standard diameter outside the table");
        fuzz::require(s.diameter == wires.d[s.index], "a standard diameter that is not its wire's");
    }
    for (std::string field : {std::string("0,35"), std::string("1e9"), std::string("-2"), std::string("abc"),
                              suite::tidyDiameter(wires.d[n / 2])}) {
        const suite::StandardisedDiameter s = suite::standardiseDiameterField(field, wires);
        fuzz::require(s.index >= 0 && s.index <= wires.last(), "a desired diameter outside the table", field);
    }
    return 0;
}
