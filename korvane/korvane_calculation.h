#pragma once
// Korvane's flyback transformer calculation: from the field texts, the core, the ferrite
// material and the wire table to every result text, tool tip and message, in order.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/flyback_secondary_inputs.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/gapped_core.h"

namespace korvane {

using SecondaryInputs = suite::FlybackSecondaryInputs;

struct SecondaryResults {
    std::string turns, wire, Uout, Urev, Ic, J;
    std::string strands;      // "%.0f", saved with the inputs
    std::string currentHint;  // "Действующий ток …" of the winding
};

// The texts of the window's fields and labels that the calculation reads or writes.
struct FlybackFields {
    // Inputs.
    std::string Umin = "200", Unom = "290", Umax = "350";
    int ac = 0;  // supply: 0 DC, 1 mains RMS
    std::string F = "100", Ur = "124";
    int autoUr = 0;
    std::string Usw = "600";
    int rds = 1;  // switch: 1 Rds(on), 0 saturation voltage
    std::string Rds = "3", Usat = "1", J = "5", continuity = "0", Uth = "1", d1 = "0,3";
    int useDiameters = 0;
    std::array<SecondaryInputs, 5> secondaries{
        {{"12", "2", "0,8", "0,5"}, {"14", "0,02", "0,8", "0,2"}, {}, {}, {}}};
    int alMode = 0;                // 0 gap in mm, 1 AL in nH per turn²
    std::string gapOrAl = "0,25";  // the field beside the two mode radios

    // Results.
    std::string required;  // the required gap ("%.2f" + 0.005) or AL ("%.0f")
    std::string AL, mue, Bpk, Blim, coreLoss, fill, L, LUnit, N1, wire1, J1, UrOut, spike, Ipk, Rsense, C;
    std::string strands1;  // "%.0f", saved with the inputs
    std::array<std::string, 3> Iavg, D, k;  // at Umin, Unom, Umax
    std::array<SecondaryResults, 5> out;

    // Tool tips.
    std::string skinHint, turnsHint, inductanceHint, fluxHint;
    std::array<std::string, 3> currentHints;  // at Umin, Unom, Umax
};

// The selected core (catalogue values).
using FerriteCore = suite::GappedFerriteCore;

struct FlybackOutcome {
    std::vector<std::string> messages;  // in the order they are shown
    double AL = 0;                      // nH per turn², of the last design pass (for the gap-mode switch)
};

// The allowed specific core loss the design keeps to, mW/cm³.
constexpr double kAllowedLoss = 200;

FlybackOutcome calculateFlyback(FlybackFields& f, const FerriteCore& core, const suite::FerriteMaterial& material,
                                const suite::WireTable& wires);

// The gap (mm) that gives a core inductance factor AL (nH per turn²): see suite::gapForInductanceFactor.
using suite::gapForInductanceFactor;

// ---- Turn searches ------------------------------------------------------------------------
// The design rules find turns by counting up one at a time until a voltage ratio reaches
// the reflected voltage. These give the same counts from the closed form, checked on both
// sides against the very comparison the rules make, so a hostile input cannot keep them
// counting; a count beyond suite::kMaxCount gives nullopt.

// The trial primary turns of a design pass: from Nmin up, the first N1 with
// Uout1·N1/N2 ≥ Ur, less one, and at least 1.
std::optional<double> trialPrimaryTurns(double Nmin, double N2, double Uout1, double Ur);

struct Turns {
    double N1 = 0, N2 = 0;
};
// The final turns: N2 raised while N1/N2·Uout1 is above Ur, then N1 raised while it is
// below Ur, then one primary turn less (N1 may end at 0: the caller refuses that).
std::optional<Turns> finalTurns(double N1, double N2, double Uout1, double Ur);

}  // namespace korvane
