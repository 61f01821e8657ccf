#pragma once
// Tamvelo's quick pulse transformer of a push-pull, half-bridge or bridge converter: from
// the field texts, the chosen core, the ferrite material and the wire table to every
// result text, tool tip and message, in order. The duty cycle, switch and diode drops,
// current density and window fill are fixed rules of the program.

#include <array>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/ferrite_material.h"

namespace tamvelo {

struct OutputInputs {
    std::string U, P, d;  // V, W, desired wire diameter in mm
    int rectifier = 0;    // 0 centre-tapped, 1 bipolar centre-tapped, 2 bridge
};

struct OutputResults {
    std::string Umin, Unom, Umax;  // output voltage at the three supply voltages
    std::string L;                 // output choke, µH
    std::string turns, wire;
};

// The texts of the window's fields and labels that the calculation reads or writes.
struct PushPullFields {
    // Inputs.
    int scheme = 0;  // 0 push-pull, 1 half-bridge, 2 bridge
    int mains = 0;   // supply: 0 direct, 1 mains (the fields hold RMS values)
    std::string Umin = "10,8", Unom = "12", Umax = "14,4";
    int controller = 0;  // 0 TL494 kind, 1 IR2153/SG3525 kind
    std::string F = "50";
    int stab = 1, cooler = 0;
    std::array<OutputInputs, 4> outputs{{{"25", "200", "0,63", 0}, {"", "", "0,63", 0}, {"", "", "0,63", 0},
                                         {"", "", "0,63", 0}}};
    std::string d1 = "0,63";
    int useDiameters = 1;

    // Results.
    std::string maxDiameter, N1, L1, L1Unit, B, coreLoss, Pout, Imag, Ipk, Iin, wire1, fill, overall;
    std::array<OutputResults, 4> out;

    // Tool tips: the core's data, the amplitudes at the three supply voltages ("" until a
    // calculation gets that far).
    std::string coreHint, minHint, nomHint, maxHint;
};

// The core handed over by the core chooser.
struct PushPullCore {
    double Ae = 0, An = 0, le = 0, mu = 0, Ve = 0;  // mm², mm², mm, -, cm³
    int shape = 0;                                  // 0 E, 1 EI, 2 ER, 3 ETD, 4 R, 5 other
    // The catalogue's refusal of the record's values (CoreCatalogue::recordRefusal), which
    // the calculation shows instead of a design; the values are then 0.
    std::string refusal{};
};

// The allowed specific core loss of the design flux density, mW/cm³.
constexpr double kAllowedLoss = 200;

// Runs the calculation; returns the messages in the order they are shown.
std::vector<std::string> calculatePushPull(PushPullFields& f, const PushPullCore& core,
                                           const suite::FerriteMaterial& material, const suite::WireTable& wires);

}  // namespace tamvelo
