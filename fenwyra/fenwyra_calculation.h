#pragma once
// Fenwyra's calculation: the choke of a boost power-factor corrector in continuous
// conduction, wound on a gapped ferrite core. From the field texts, the core, the ferrite
// material and the wire table to every result text, the flux tool tip and the messages to
// show, in order.

#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/gapped_core.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/pfc_stage.h"

namespace fenwyra {

// The texts of the window's fields and labels that the calculation reads or writes: the
// stage's (inputs, required inductance, capacitors, mains side) and the core's.
struct PfcFields : suite::PfcStageTexts {
    // Inputs.
    std::string gapOrAl = "1";  // gap in mm (alMode 0) or AL in nH per turn² (alMode 1)
    int alMode = 0;

    // Results: the core.
    std::string required;  // the required gap ("%.2f" of gap + 0.005) or largest AL ("%.0f")
    std::string Bpk, Blim, coreLoss, fill;
    // The choke.
    std::string L, LUnit, N, wire, strands, Jmax;
    // "Дополнительная информация:" (lines end in CR LF).
    std::string report;

    // The tool tip of the peak flux line: the AC flux amplitude ("" until computed).
    std::string fluxHint;
    // Work values of the last design pass: AL in nH per turn² ("%i", truncated) and the
    // effective permeability ("%.1f"); the AL text is what the AL mode switch writes.
    std::string alText, mueText;
};

struct PfcOutcome {
    std::vector<std::string> messages;  // in the order they are shown
    double AL = 0;                      // nH per turn², of the last design pass (0: none)
};

// The allowed specific core loss the design keeps to, mW/cm³.
constexpr double kAllowedLoss = 200;
// The design passes (gap or AL corrected, design again) stop after this many with a
// message. A real design settles within a few dozen passes (the gap creeps up by its
// rounding step when the flux limit keeps moving with it); a pass takes microseconds.
constexpr int kMaxDesignPasses = 1000;

// Empties every result text, the flux tool tip and the work texts; the inputs stay.
void clearResults(PfcFields& f);

// Runs the calculation. The texts are changed in place: every parsed field shows points for
// commas, a ripple outside 1 to 200 % shows the clamped value ("%.1f"), the desired
// diameter becomes a table diameter, a gap or AL that does not suffice is replaced by the
// required one. A calculation that stops leaves empty every result it did not reach.
PfcOutcome calculatePfcChoke(PfcFields& f, const suite::GappedFerriteCore& core, const suite::FerriteMaterial& material,
                             const suite::WireTable& wires, int maxPasses = kMaxDesignPasses);

}  // namespace fenwyra
