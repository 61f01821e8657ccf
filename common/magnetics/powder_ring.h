#pragma once
// One powder ring of a stack, as the calculations take it from the catalogue (mm, mm²).

namespace suite {

struct PowderRing {
    double OD = 0, ID = 0, H = 0, Ae = 0, le = 0;
};

}  // namespace suite
