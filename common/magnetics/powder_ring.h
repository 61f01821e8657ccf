#pragma once
// One powder ring of a stack, as the calculations take it from the catalogue (mm, mm²).

#include <string>

namespace suite {

struct PowderRing {
    double OD = 0, ID = 0, H = 0, Ae = 0, le = 0;
    // The catalogue's refusal of the record's values (CoreCatalogue::recordRefusal), which
    // the calculation shows instead of a design; the values are then 0.
    std::string refusal{};
};

}  // namespace suite
