#include "core/wire_table.h"

#include <numbers>

#include "core/key_lookup.h"
#include "core/numbers.h"

namespace suite {

WireTable WireTable::fromText(const std::string& text) {
    WireTable t;
    const KeyIndex keys(text);
    for (int n = 1; n <= kMaxWires; ++n) {
        std::string d = keys.value("d" + std::to_string(n));
        if (d.empty()) break;
        std::string diz = keys.value("diz" + std::to_string(n));
        if (diz.empty()) break;
        std::string m = keys.value("m" + std::to_string(n));
        t.d.push_back(parseNumber(d));
        t.diz.push_back(parseNumber(diz));
        t.m.push_back(parseNumber(m));
    }
    for (double dia : t.d) t.S.push_back(dia * dia * std::numbers::pi * 0.25);
    return t;
}

WireTable::Standard WireTable::standardDiameter(double wanted) const {
    if (empty()) return {};
    if (wanted > d.back()) wanted = d.back();
    for (int i = 0; i <= last(); ++i)
        if (d[i] >= wanted) return {i, d[i]};
    return {last(), d.back()};
}

std::string diameterReplacedMessage(const std::string& givenText, const std::string& standardText) {
    return "Указанный желаемый диаметр " + givenText + " мм заменен на ближайший стандартный диаметр " + standardText +
           " мм";
}

StandardisedDiameter standardiseDiameterField(std::string& field, const WireTable& wires) {
    double wanted = parseNumber(field);
    if (wanted > wires.d.back()) {
        wanted = wires.d.back();
        field = formatFixed(wanted, 3);
    }
    field = tidyNumberText(field);
    const WireTable::Standard standard = wires.standardDiameter(wanted);
    StandardisedDiameter result{standard.index, {}};
    if (standard.diameter != wanted) {
        const std::string given = field;
        field = tidyDiameter(standard.diameter);
        result.message = diameterReplacedMessage(given, field);
    }
    return result;
}

}  // namespace suite
