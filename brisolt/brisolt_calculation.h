#pragma once
// Brisolt's calculation: the transformer of a single-switch flyback converter wound on a
// stack of one to three powder rings. There is no gap: the turns are found through the
// roll-off of the powder's permeability with the DC field. From the field texts, the
// ring, the material and the wire table to every result text, tool tip and message.

#include <array>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/flyback_secondary_inputs.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace brisolt {

using SecondaryInputs = suite::FlybackSecondaryInputs;

struct SecondaryResults {
    std::string turns, wire, Uout, Urev, Ic, J;
    std::string currentHint;  // "Действующий ток …" of the winding
};

// The texts of the window's fields and labels that the calculation reads or writes.
struct FlybackFields {
    // Inputs.
    std::string Umin = "200", Unom = "290", Umax = "350";
    int ac = 0;  // supply: 0 DC, 1 mains RMS
    std::string F = "100", Ur = "125";
    int autoUr = 0;
    std::string Usw = "600";
    int rds = 1;  // switch: 1 Rds(on), 0 saturation voltage
    std::string Rds = "1.2", Usat = "1", J = "5", continuity = "50", Uth = "1", d1 = "0,38";
    int useDiameters = 0;
    std::array<SecondaryInputs, 5> secondaries{
        {{"24", "2", "0,8", "0,6"}, {"14", "0,02", "0,8", "0,2"}, {}, {}, {}}};
    std::string ringCount = "1";
    // Core fields the calculation writes: the stack's cross-section, the window, the
    // stack's volume.
    std::string Ae, An, Ve;

    // Results.
    std::string AL, mue, Bpk, coreLoss, fill, L, LUnit, N1, wire1, J1, UrOut, spike, Ipk, Rsense, C;
    std::array<std::string, 3> Iavg, D, k;  // at Umin, Unom, Umax
    std::array<SecondaryResults, 5> out;

    // Tool tips the calculation sets (empty: the window keeps its first texts).
    std::string skinHint, inductanceHint, fluxHint;
    std::array<std::string, 3> currentHints;  // at Umin, Unom, Umax
};

// Runs the calculation; returns the messages to show, in order. Every result text is
// emptied first; a calculation that stops leaves empty what it did not reach and shows
// what it computed before the stop. The stack's Ae, An and Ve are shown from the ring
// whenever its data are usable.
std::vector<std::string> calculateFlyback(FlybackFields& f, const suite::PowderRing& ring,
                                          const suite::PowderMaterial& material, const suite::WireTable& wires);

// The highest continuity (%) and the most rings in a stack the window accepts.
constexpr double kHighestContinuity = 70;
constexpr int kMostRings = 3;

}  // namespace brisolt
