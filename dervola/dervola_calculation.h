#pragma once
// Dervola's group-stabilisation choke: one powder ring (or a stack of up to three) carrying
// the output chokes of up to four outputs, coupled through the core. From the field texts,
// the ring, the material and the wire table to every result text and the messages to show,
// in order.

#include <array>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace dervola {

constexpr int kOutputs = 4;
constexpr int kMaxRings = 3;

// The inputs of one output column.
struct OutputFields {
    std::string U, I, Imin, Ud, diameter;  // V, A, A, V, mm
    int bipolar = 0;                       // two equal windings
};

// The results of one output column.
struct OutputResults {
    std::string turns, wire, strands;
};

// The texts of the window's fields and labels that the calculation reads or writes.
struct GroupChokeFields {
    // Inputs.
    std::array<OutputFields, kOutputs> out{{
        {"12", "10", "0.4", "0.8", "1.25", 0},
        {"5", "10", "0.4", "0.6", "1.25", 0},
        {"12", "1", "0.1", "0.8", "0.38", 0},
        {"5", "1", "0.1", "0.6", "0.38", 0},
    }};
    std::string Uimp = "26", F = "66", J = "9", ringCount = "1";
    int useDiameters = 0;
    // Core fields the calculation writes: the stack's cross-section, the window, the volume.
    std::string Ae, An, Ve;
    // Results.
    std::string Lr, LrUnit, L0, L0Unit, AL, mu;
    std::array<OutputResults, kOutputs> res;
    std::string fill, Bpk, Ipk, ripple, coreLoss, copperLoss, totalLoss, rise;
};

using RingCore = suite::PowderRing;

// Runs the calculation; returns the messages to show, in order. The texts are changed in
// place: every parsed field shows points for commas, a ring count of 0 becomes 1 and a
// desired diameter that is no table diameter becomes the next larger one. Every result
// label the run does not reach is empty.
std::vector<std::string> calculateGroupChoke(GroupChokeFields& f, const RingCore& core,
                                             const suite::PowderMaterial& material, const suite::WireTable& wires);

}  // namespace dervola
