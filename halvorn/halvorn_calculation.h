#pragma once
// Halvorn's choke calculation: from the field texts, the ring, the material and the wire
// table to every result text and the messages to show, in order.

#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace halvorn {

// The texts of the window's fields and labels that the calculation reads or writes.
struct ChokeFields {
    // Inputs.
    int use = 0;  // 0 output choke, 1 other use
    std::string L = "20", Uon = "24", Uoff = "12", Irated = "10", Imin = "1", F = "100", J = "7";
    std::string diameter = "1", ringCount = "1";
    int useMinCurrent = 0, useDiameter = 0;
    // Core fields the calculation writes (stack cross-section, window, volume).
    std::string Ae, An, Ve;
    // Results.
    std::string Lr, LrUnit, L0, L0Unit, Ldesign, LdesignUnit, LdesignLabel;
    std::string AL, mu, Bpk, Bac, N, wire, strands, layers, fill, Jmax, length, R, RUnit;
    std::string coreLoss, copperLoss, totalLoss, rise, Ipk, ripple;
    std::string layersHint = "Число витков по слоям:";
};

using RingCore = suite::PowderRing;

// Runs the calculation; returns the messages to show, in order. The texts are changed in
// place: every parsed field shows points for commas. Inputs and data outside what a real
// choke has, and counts or results no wound part has, stop it with a message; a result
// text is never nan, inf, negative or of absurd length.
std::vector<std::string> calculateChoke(ChokeFields& f, const RingCore& core, const suite::PowderMaterial& material,
                                        const suite::WireTable& wires);

}  // namespace halvorn
