// Powder material files (Powder_Materials/*.txt). The input is the file. The roll-off curve
// keeps its limits and order, and its tables stay finite and within the curve's values up
// to the field strength they answer for.

#include <algorithm>
#include <cmath>

#include "harness.h"
#include "magnetics/powder_material.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile("fuzzed.txt", data, size);
    suite::PowderMaterial m;
    m.load(fuzz::scratchFolder(), "fuzzed");

    fuzz::require(m.H.size() <= static_cast<std::size_t>(suite::PowderMaterial::kMaxPoints),
                  "more roll-off points than the curve holds");
    fuzz::require(m.muH.size() == m.H.size(), "roll-off fields and permeabilities differ in number");
    for (std::size_t i = 0; i < m.H.size(); ++i)
        fuzz::require(std::isfinite(m.H[i]) && m.H[i] >= 0 && (i == 0 || m.H[i] > m.H[i - 1]) &&
                          std::isfinite(m.muH[i]) && m.muH[i] > 0,
                      "roll-off points not ascending or not positive");

    const suite::PermeabilityTables tables(m);
    double low = 1, high = 1;  // the curve starts at the initial permeability
    for (double r : m.muH) low = std::min(low, r), high = std::max(high, r);
    const double slack = 1e-9 * high;
    for (int k = 0; k <= suite::PermeabilityTables::kSteps && k * suite::PermeabilityTables::kGrid <= tables.limit();
         ++k) {
        const double H = k * suite::PermeabilityTables::kGrid;
        for (double h : {H, H + 37.5}) {
            if (h > tables.limit()) break;
            const double r = tables.rollOff(h);
            fuzz::require(std::isfinite(r) && r >= low - slack && r <= high + slack,
                          "a roll-off factor outside the curve's values");
            if (std::isfinite(m.mui) && std::fabs(m.mui) * high < 1e290)
                fuzz::require(std::isfinite(tables.fluxDensity(h)), "a flux density that is not finite");
        }
    }
    for (double Bac : {0.0, 1e-9, 0.05, 1.0, 1e9})
        for (double F : {0.0, 1.0, 100.0, 1e6}) (void)suite::powderLossDensity(Bac, F, m);
    return 0;
}
