#pragma once
// Zentora's pulse transformer of a push-pull, half-bridge or bridge converter on a stack of
// ferrite rings: one primary and up to three secondaries with their rectifiers. Two entry
// points share one pipeline: the automatic calculation chooses the primary turns, the
// wires and the strand counts itself; the optimisation start takes them from the group
// "Оптимизация". Both lay the windings into the ring hole, estimate the heating and fill
// every result text, tool tip and message, in order.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/ferrite_material.h"

namespace zentora {

enum Scheme : int { kPushPull = 0, kHalfBridge = 1, kBridge = 2 };
// Rectifier of an output: single-polarity and bipolar on a centre-tapped winding (two
// half-windings), and the bridge on one winding.
enum Rectifier : int { kCentreTapped = 0, kBipolar = 1, kBridgeRectifier = 2 };
enum Controller : int { kTL494 = 0, kSG3525 = 1 };
enum SwitchKind : int { kSaturationVoltage = 0, kRdsOn = 1 };
enum WindingOrder : int { kPrimaryFirst = 0, kSecondariesFirst = 1 };

struct OutputFields {
    // Inputs.
    std::string U, I, Imin, Ud = "0,6";
    int rectifier = kCentreTapped;
    // The group "Оптимизация": wire diameter and strand count (written by the automatic calculation).
    std::string d, n;

    // Results.
    std::string turns, Umin, Unom, Umax;     // turns ("N+N" for two half-windings), output voltages
    std::string ampMin, ampNom, ampMax;      // amplitudes of the winding voltage
    std::string skin, J, L;                  // Rskin/Rdc, A/mm², output choke µH
    std::string layers, length, resistance, loss;
    std::string wire, strands;               // copies of d and n after a complete pass
};

// The first output as a first start shows it (24 V, 15 A); the others unused.
inline std::array<OutputFields, 3> defaultOutputs() {
    std::array<OutputFields, 3> out;
    out[0].U = "24", out[0].I = "15", out[0].Imin = "1,5", out[0].d = "0,63", out[0].n = "4";
    return out;
}

// The texts of the window's fields and labels that the calculations read or write.
struct PulseFields {
    // Inputs.
    std::string F = "50", D = "0,45", deadTime = "1,2";
    int controller = kTL494;
    std::string Rds = "0,7", Usat;
    int switchKind = kRdsOn;
    std::string ko = "0,2", j = "7", Ta = "40", stack = "1";
    std::string Umin = "260", Unom = "290", Umax = "330";
    int mains = 0, stab = 0, lock = 0;
    int scheme = kHalfBridge;
    std::array<OutputFields, 3> out = defaultOutputs();
    std::string Tmax = "100";
    int order = kPrimaryFirst;
    std::string N1 = "42", d1 = "0,63", n1 = "2";  // the group "Оптимизация"

    // Results.
    std::string core, dmax, turns1, L1, L1unit, B, coreLoss;
    std::string Pout, Imag, Ipk, Iin, wire1, strands1, skin1, J1, fill;
    std::string Ptr, Pd, Pall, efficiency, Pg;
    std::string layers1, length1, resistance1, loss1, Pcu, Ptot, rise, T;

    // Tool tips that each calculation replaces (empty: leave the tool tip as it is).
    std::string coreHint, dutyHint;
    // Positions of the diameter spin buttons (wire-table indices) and of the turns and
    // strand spin buttons; -1 leaves a spin as it is.
    std::array<int, 4> diameterIndex{-1, -1, -1, -1};
};

// A ring of the catalogue MalvikCores.txt.
struct RingCore {
    std::string name;
    double OD = 0, ID = 0, OH = 0, Ae = 0, le = 0;  // mm, mm², mm
    // The catalogue's refusal of the record's values (CoreCatalogue::recordRefusal), which
    // the calculation shows instead of a design; the values are then 0.
    std::string refusal{};
};

struct PulseOutcome {
    std::vector<std::string> messages;  // in the order they are shown
    bool completed = false;             // the run reached its end (no stop)
    // Red marks over the fill factor and the expected temperature.
    bool fillMark = false, temperatureMark = false;
    // RMS current of each winding (primary, secondaries 1..3) of the last pass, A; 0 for
    // a winding not computed. The diameter spins derive strand counts from it.
    std::array<double, 4> rms{};
};

PulseOutcome automaticCalculation(PulseFields& f, const RingCore& core, const suite::FerriteMaterial& material,
                                  const suite::WireTable& wires);
PulseOutcome optimisationStart(PulseFields& f, const RingCore& core, const suite::FerriteMaterial& material,
                               const suite::WireTable& wires);

// Skin depth in mm at F kHz.
double skinDepth(double F);
// Rskin/Rdc of a round wire of diameter d (mm) at skin depth delta (mm).
double skinFactor(double d, double delta);

}  // namespace zentora
