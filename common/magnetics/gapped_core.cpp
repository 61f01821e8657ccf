/*
 * Converts a gap to the core inductance factor AL and back: the power law k1·g^k2 when both
 * coefficients are nonzero, else a fringing model that adds a residual gap g0 to the gap.
 */
#include "magnetics/gapped_core.h"

#include <algorithm>
#include <cmath>

#include "core/input_ranges.h"

namespace suite {

double inductanceFactorOfGap(double g, const GappedFerriteCore& core, const FerriteMaterial& material) {
    if (!(g > 0)) return material.mu * kMu0NanohenryPerMm * core.Ae / core.le;
    if (core.k1 != 0 && core.k2 != 0) return core.k1 * std::pow(g, core.k2);
    // Residual gap of the ungapped set from the two permeabilities, e.g. le = 100 mm, set µ 2000,
    // material µ 2500: 0.05 − 0.04 = 0.01 mm.
    const double g0 = core.le / core.mu - core.le / material.mu;
    const double Ffr = 1 + (g / std::sqrt(core.Ae)) * std::log(core.le / (3 * g));
    const double t = (g + g0) / Ffr;
    const double p = t + (core.le - t) / material.mu;
    return core.Ae * kMu0NanohenryPerMm / p;
}

double gapForInductanceFactor(double AL, const GappedFerriteCore& core, const FerriteMaterial& material) {
    constexpr int kRounds = 10;
    double g = 0;
    if (core.k1 != 0 && core.k2 != 0) {
        g = std::pow(AL / core.k1, 1 / core.k2);
    } else {
        const double g0 = core.le / core.mu - core.le / material.mu;
        double Ffr = 1;
        for (int round = 0; round < kRounds; ++round) {
            // The gap the wanted AL needs, scaled by the previous round's fringing factor, which
            // starts at 1.
            g = (core.Ae * kMu0NanohenryPerMm / AL - core.le / material.mu - g0) * Ffr;
            if (g < 0) g = 0;
            // The clamp above keeps the logarithm's argument positive; without a gap the factor
            // stays 1.
            Ffr = g > 0 ? 1 + (g / std::sqrt(core.Ae)) * std::log(core.le / (3 * g)) : 1;
        }
    }
    if (!(g > 0)) return 0;  // NaN too
    return std::min(g, inputRange(Quantity::Gap).high);
}

}  // namespace suite
