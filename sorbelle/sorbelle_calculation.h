#pragma once
// Sorbelle's calculation: the choke of a boost power-factor corrector in continuous
// conduction, wound on a ring or a stack of rings of powder material. From the field texts,
// the ring, the material and the wire table to every result text and the messages to
// show, in order.

#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/pfc_stage.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace sorbelle {

// The texts of the window's fields and labels that the calculation reads or writes: the
// stage's (inputs, required inductance, capacitors, mains side) and the ring's.
struct PfcFields : suite::PfcStageTexts {
    // Inputs.
    std::string ringCount = "1";
    // Core fields the calculation writes (stack cross-section, window, stack volume).
    std::string Ae, An, Ve;
    // Results: the choke.
    std::string L, LUnit, L0, L0Unit, N, wire, strands, Jmax, length, R, RUnit;
    // The core.
    std::string AL, mu, Bpk, Bac, coreLoss, fill;
    // Losses, heating and current limit.
    std::string copperLoss, totalLoss, rise, currentLimit;
    // The winding's and the switch's RMS currents at the minimum and the maximum mains voltage.
    std::string Iw1, Iw2, Isw1, Isw2;
};

// One ring of the stack, from the catalogue (mm, mm²).
using RingCore = suite::PowderRing;

// Runs the calculation; returns the messages to show, in order. The texts are changed in
// place: every parsed field shows points for commas, a ripple outside 1 to 200 % shows the
// clamped value, the desired diameter is tidied. A calculation that stops leaves empty every
// result it did not reach; the core fields always describe the ring (or stack) given.
std::vector<std::string> calculatePfcChoke(PfcFields& f, const RingCore& core, const suite::PowderMaterial& material,
                                           const suite::WireTable& wires);

}  // namespace sorbelle
