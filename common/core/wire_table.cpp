/*
 * Builds a WireTable from key/value text by reading d<n>, diz<n> and m<n> for n = 1, 2, …,
 * optionally dropping wires whose values fail the range check, and then derives the
 * cross-sections. standardDiameter maps a wanted diameter to a table entry.
 * standardiseDiameterField applies that to an editable text field and produces the message to show
 * when the value changed.
 */
#include "core/wire_table.h"

#include <numbers>

#include "core/key_lookup.h"
#include "core/numbers.h"

namespace suite {

namespace {
// The table of `text`; with a check, a wire with a value outside its range is left out.
WireTable buildTable(const std::string& text, DataFileCheck* check) {
    WireTable t;
    const KeyIndex keys(text);
    // The scan stops at the first number lacking d or diz, so a missing d5 hides d6 and every wire
    // after it. A missing m does not stop the scan.
    for (int n = 1; n <= WireTable::kMaxWires; ++n) {
        const std::string number = std::to_string(n);
        std::string d = keys.value("d" + number);
        if (d.empty()) break;
        std::string diz = keys.value("diz" + number);
        if (diz.empty()) break;
        std::string m = keys.value("m" + number);
        const double bare = parseNumber(d), insulated = parseNumber(diz), mass = parseNumber(m);
        if (check) {
            // Every value is checked, so that the message counts them all.
            const std::string wire = "у провода № " + number;
            const bool bareUsable = check->inRange(wire, "d" + number, bare, Quantity::WireDiameter);
            const bool insulatedUsable = check->inRange(wire, "diz" + number, insulated, Quantity::WireDiameter);
            const bool massUsable = check->inRangeOrZero(wire, "m" + number, mass, Quantity::WireMass);
            // A rejected wire is skipped but the scan goes on. Table indexes then no longer match
            // the numbers in the file.
            if (!bareUsable || !insulatedUsable || !massUsable) continue;
        }
        t.d.push_back(bare);
        t.diz.push_back(insulated);
        t.m.push_back(mass);
    }
    // Computed after filtering, so S stays aligned with d. The formula is πd²/4; for example, d =
    // 1.0 gives about 0.785 mm².
    for (double dia : t.d) t.S.push_back(dia * dia * std::numbers::pi * 0.25);
    return t;
}
}  // namespace

WireTable WireTable::fromText(const std::string& text) { return buildTable(text, nullptr); }

WireTable WireTable::fromText(const std::string& text, DataFileCheck& check) { return buildTable(text, &check); }

WireTable::Standard WireTable::standardDiameter(double wanted) const {
    // An empty table yields index 0 with diameter 0.
    if (empty()) return {};
    if (wanted > d.back()) wanted = d.back();
    // The linear scan relies on d ascending. For example, with d = {0.5, 0.56, 0.63}, a wanted 0.6
    // gives index 2 and diameter 0.63.
    for (int i = 0; i <= last(); ++i)
        if (d[i] >= wanted) return {i, d[i]};
    return {last(), d.back()};
}

std::string diameterReplacedMessage(const std::string& givenText, const std::string& standardText) {
    return "Указанный желаемый диаметр " + givenText + " мм заменен на ближайший стандартный диаметр " + standardText +
           " мм";
}

// The table must not be empty, because d.back() is read first.
StandardisedDiameter standardiseDiameterField(std::string& field, const WireTable& wires) {
    double wanted = parseNumber(field);
    // Clamping is silent: the clamped value equals the largest table diameter, so standardDiameter
    // returns it unchanged and no message is made.
    if (wanted > wires.d.back()) {
        wanted = wires.d.back();
        field = formatFixed(wanted, 3);
    }
    field = tidyNumberText(field);
    const WireTable::Standard standard = wires.standardDiameter(wanted);
    StandardisedDiameter result{standard.index, {}};
    if (standard.diameter != wanted) {
        // The given text is taken after tidying, so the message shows the tidied form of what the
        // user typed.
        const std::string given = field;
        field = tidyDiameter(standard.diameter);
        result.message = diameterReplacedMessage(given, field);
    }
    return result;
}

}  // namespace suite
