#pragma once
// Sorbelle's calculation: the choke of a boost power-factor corrector in continuous
// conduction, wound on a ring or a stack of rings of powder material. From the field texts,
// the ring, the material and the wire table to every result text and the messages to
// show, in order.

#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace sorbelle {

// The texts of the window's fields and labels that the calculation reads or writes.
struct PfcFields {
    // Inputs.
    std::string Umin = "85", Umax = "265", F = "100", ripple = "40", J = "5";
    std::string U2min = "320", U2nom = "400", U2max = "420", P2 = "100";
    std::string diameter = "0,63", ringCount = "1";
    int useDiameter = 0;
    // Core fields the calculation writes (stack cross-section, window, stack volume).
    std::string Ae, An, Ve;
    // Results: the choke.
    std::string Lreq, LreqUnit, L, LUnit, L0, L0Unit, N, wire, strands, Jmax, length, R, RUnit;
    // The core.
    std::string AL, mu, Bpk, Bac, coreLoss, fill;
    // Losses, heating, current limit and capacitors.
    std::string copperLoss, totalLoss, rise, currentLimit, Cin, CinUnit, Cout;
    // The mains side at the minimum and the maximum mains voltage.
    std::string I1, I2, Ip1, Ip2, dI1, dI2, Iw1, Iw2, Isw1, Isw2, D1, D2;
    std::string capacitorRms;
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
