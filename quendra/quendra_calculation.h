#pragma once
// Quendra's inverse calculation: a given flyback transformer on a gapped ferrite core (turns,
// wires, gap or AL) run in zero-current switching at the three supply voltages. From the
// field texts, the core, the material and the wire table to every result text, tool tip and
// message, in order.

#include <array>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/gapped_core.h"

namespace quendra {

struct SecondaryInputs {
    std::string U, I, Ud;    // V, A, V
    std::string N, d, s;     // turns, wire diameter (mm), wires in parallel
};

struct SecondaryResults {
    std::string Uout, Urev, Ic, J;
    std::string currentHint;  // "Действующий ток …" of the winding
};

// The texts of the window's fields and labels that the calculation reads or writes.
struct ZcsFields {
    // Inputs.
    std::string Umin = "130", Unom = "300", Umax = "350";
    int ac = 0;  // supply: 0 DC, 1 mains RMS
    std::string F = "100", Usw = "600";
    int rds = 1;  // switch: 1 Rds(on), 0 saturation voltage
    std::string Rds = "3", Usat = "1", Uth = "0,7";
    std::string N1 = "85", d1 = "0,25", s1 = "1";
    std::array<SecondaryInputs, 3> secondaries{{{"5", "2", "0,6", "4", "0,71", "2"},
                                                {"24", "0,1", "0,8", "18", "0,25", "1"},
                                                {"5", "0,01", "0,6", "4", "0,2", "1"}}};
    int alMode = 0;                // 0 gap in mm, 1 AL in nH per turn²
    std::string gapOrAl = "0,25";  // the field beside the two mode radios

    // Results.
    std::string AL, mue, Bpk, Blim, coreLoss, fill, UrOut, spike, Ipk, Rsense, L, LUnit, J1;
    std::array<std::string, 3> Iavg, f, D;  // at Umin, Unom, Umax
    std::array<SecondaryResults, 3> out;

    // Tool tips.
    std::string fluxHint;
    std::array<std::string, 3> currentHints;  // at Umin, Unom, Umax
};

using FerriteCore = suite::GappedFerriteCore;

struct ZcsOutcome {
    std::vector<std::string> messages;  // in the order they are shown
    double AL = 0;                      // nH per turn², for the gap-mode switch; 0 when not reached
};

// The allowed specific core loss that sets the flux limit, mW/cm³.
constexpr double kAllowedLoss = 200;

// Empties every result text and tool tip; the inputs stay.
void clearResults(ZcsFields& f);

// Runs the calculation. A run stopped by a refusal leaves the results it had not reached
// empty and shows those it had; its message is the last one.
ZcsOutcome calculateZcs(ZcsFields& f, const FerriteCore& core, const suite::FerriteMaterial& material,
                        const suite::WireTable& wires);

}  // namespace quendra
