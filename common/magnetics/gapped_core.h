#pragma once
// A gapped ferrite core of the catalogue with its material: the core inductance factor AL
// of a gap, and the gap of an AL, by the core's power law when it has one, else by the
// fringing model. Shared by the flyback programs on ferrite cores.

#include <string>

#include "magnetics/ferrite_material.h"

namespace suite {

// The selected core (catalogue values).
struct GappedFerriteCore {
    double Ae = 0, An = 0, le = 0;  // mm², mm², mm
    int mu = 0;                     // permeability of the ungapped set
    double k1 = 0, k2 = 0;          // AL = k1 × gap^k2, when both are given
    // The catalogue's refusal of the record's values (CoreCatalogue::recordRefusal), which
    // the calculation shows instead of a design; the values are then 0.
    std::string refusal{};
};

// µ0 in nH/mm.
constexpr double kMu0NanohenryPerMm = 1.2566370614359172;

// AL (nH per turn²) of the core with a gap g (mm) with the fringing factor 1 at the start:
// no gap (g ≤ 0) gives the material's ungapped factor; the power law when k1 and k2 are
// both given; else the fringing model with the residual gap of the set. Not checked: the
// caller refuses what is not a positive finite factor.
double inductanceFactorOfGap(double g, const GappedFerriteCore& core, const FerriteMaterial& material);

// The gap (mm) that gives a core inductance factor AL (nH per turn²): the power law of
// the core when it has one, else ten rounds of the fringing model. Never negative and never
// above the largest plausible gap (suite::Quantity::Gap); 0 where the models give no number.
double gapForInductanceFactor(double AL, const GappedFerriteCore& core, const FerriteMaterial& material);

}  // namespace suite
